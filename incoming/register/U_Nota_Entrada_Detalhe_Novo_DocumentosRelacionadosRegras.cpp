// TF_Nota_Entrada_Detalhe_Novo: adding, modifying and deleting related documents, and the rules a row
// must pass to be saved (run inside the referenced-documents dialog's save).

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The header row of the note being edited lives in the main form's query, so every helper and
// handler here depends on that form existing; the pointer is used without a null test.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Cab(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

data::Field* Doc(data::Query& q, const char* nome) {
    return q.FieldByName(QLatin1String(nome));
}

// NULL, an empty string and text made only of spaces all count as blank. A zero does not: its text
// is "0", so a numeric field holding 0 passes as filled in.
bool Vazio(data::Field* f) {
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

void Informa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

// Shows the reason, then leaves through the exception raised by Abort, so callers need no return
// after it. Raised inside BeforePost, it stops the post before anything of the row is written.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo = ui::mtInformation) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

bool EmEdicao(data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// Notes of another freight category that relate the outgoing note as type S.
const char* kReferenciadaEmOutroFrete =
    "SELECT N.ESPECIE, N.NOTA_ENTRADA, N.SERIE, N.DATA_ENTRADA\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
    "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA K ON K.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
    " WHERE D.TIPO = 'S' AND D.NOTA_SAIDA_RELACIONADA = :saida AND N.SEQUENCIAL_NOTA_ENTRADA <> :nota\n"
    "   AND NVL(K.FRETE, 0) = 1";

}  // namespace

// Must run before the first row is added or modified: it wires the write statements, the two
// dataset events that fill and check a row, and the buttons and menu that start each action.
// Buttons and menu items share the same handlers, so a rule placed in a handler holds for both
// routes.
void TF_Nota_Entrada_Detalhe_Novo::CriaAcoesDocumentosRelacionados() {
    // With cached updates, a posted row is held in the dataset and reaches the table through the
    // statements of the update object set on the next line. The deletion handler does not use this
    // route; it runs its own DELETE.
    q_DocumentosRelacionados.SetCachedUpdates(true);
    q_DocumentosRelacionados.SetUpdateObject(&UPD_DocumentosRelacionados);
    // 0 is no note; the typed producer note only for rows of type P.
    UPD_DocumentosRelacionados.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL_PRODUTOR,\n"
        "  ID_RECEBIMENTO_GADO, ID_CTE, TIPO, VALOR_RATEIO, NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_CHAVE_ACESSO,\n"
        "  NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE, NP_DATA_EMISSAO)\n"
        "VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, NULLIF(:NOTA_ENTRADA_RELACIONADA, 0),\n"
        "  NULLIF(:NOTA_SAIDA_RELACIONADA, 0), :SEQUENCIAL_ROMANEIO, :ID_NOTA_FISCAL_PRODUTOR, :ID_RECEBIMENTO_GADO,\n"
        "  :ID_CTE, :TIPO, :VALOR_RATEIO,\n"
        "  CASE WHEN :TIPO = 'P' THEN :NP_MODELO_DOCUMENTO_FISCAL END, CASE WHEN :TIPO = 'P' THEN :ESPECIE END,\n"
        "  CASE WHEN :TIPO = 'P' THEN :CHAVE_ACESSO END, CASE WHEN :TIPO = 'P' THEN :NUMERO_DOCUMENTO END,\n"
        "  CASE WHEN :TIPO = 'P' THEN :SERIE END, CASE WHEN :TIPO = 'P' THEN :NP_ID_PROPRIEDADE_RURAL END,\n"
        "  CASE WHEN :TIPO = 'P' THEN :NP_ID_ENTIDADE END, CASE WHEN :TIPO = 'P' THEN :DATA_EMISSAO END)"));
    // TIPO has no colon here, so the type already stored in the table decides, not the one in the
    // edited row, and the statement never changes it. For a stored 'S' row, SERIE holds the series
    // of the related note; the CASE leaves NP_SERIE as it was instead of copying that value in.
    // The INSERT differs: it puts NULL in these columns for types other than P. The row is found
    // by its OLD_ key, the value it had when loaded.
    UPD_DocumentosRelacionados.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS\n"
        "   SET NOTA_ENTRADA_RELACIONADA = NULLIF(:NOTA_ENTRADA_RELACIONADA, 0),\n"
        "       NOTA_SAIDA_RELACIONADA = NULLIF(:NOTA_SAIDA_RELACIONADA, 0),\n"
        "       ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO,\n"
        "       VALOR_RATEIO = :VALOR_RATEIO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, ID_CTE = :ID_CTE,\n"
        "       NP_MODELO_DOCUMENTO_FISCAL = CASE WHEN TIPO = 'P' THEN :NP_MODELO_DOCUMENTO_FISCAL\n"
        "                                         ELSE NP_MODELO_DOCUMENTO_FISCAL END,\n"
        "       NP_ESPECIE = CASE WHEN TIPO = 'P' THEN :ESPECIE ELSE NP_ESPECIE END,\n"
        "       NP_CHAVE_ACESSO = CASE WHEN TIPO = 'P' THEN :CHAVE_ACESSO ELSE NP_CHAVE_ACESSO END,\n"
        "       NP_NUMERO_NOTA_FISCAL_PRODUTOR = CASE WHEN TIPO = 'P' THEN :NUMERO_DOCUMENTO\n"
        "                                             ELSE NP_NUMERO_NOTA_FISCAL_PRODUTOR END,\n"
        "       NP_SERIE = CASE WHEN TIPO = 'P' THEN :SERIE ELSE NP_SERIE END,\n"
        "       NP_ID_PROPRIEDADE_RURAL = CASE WHEN TIPO = 'P' THEN :NP_ID_PROPRIEDADE_RURAL\n"
        "                                      ELSE NP_ID_PROPRIEDADE_RURAL END,\n"
        "       NP_ID_ENTIDADE = CASE WHEN TIPO = 'P' THEN :NP_ID_ENTIDADE ELSE NP_ID_ENTIDADE END,\n"
        "       NP_DATA_EMISSAO = CASE WHEN TIPO = 'P' THEN :DATA_EMISSAO ELSE NP_DATA_EMISSAO END\n"
        " WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    // AfterInsert gives a new row its key and defaults; BeforePost completes the row and applies
    // the rules. Both are tied to the dataset and not to the dialog, so a post made from elsewhere
    // passes through them too.
    q_DocumentosRelacionados.AfterInsert = [this](data::Dataset&) { q_DocumentosRelacionadosAfterInsert(); };
    q_DocumentosRelacionados.BeforePost = [this](data::Dataset&) { q_DocumentosRelacionadosBeforePost(); };

    // The form owns each button and the panel shows it. Buttons are 80 wide with a gap of 4, so
    // each x is the previous one plus 84: 350, 434, 518.
    auto botao = [this](const char* nome, const char* legenda, const char* dica, int x) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pnlDocRelacionados);
        b->SetCaption(QString::fromUtf8(legenda));
        b->SetHint(QString::fromUtf8(dica));
        b->SetBounds(x, 3, 80, 25);
        return b;
    };
    b_addDocumentosRelacionados = botao("b_addDocumentosRelacionados", "Adiciona", "Adiciona registro ", 350);
    B_modificaRef = botao("B_modificaRef", "Modifica", "Modifica registro ", 434);
    b_delDocumentosRelacionados = botao("b_delDocumentosRelacionados", "Exclui", "Exclui registro ", 518);
    b_addDocumentosRelacionados->OnClick = [this](ui::Component& s) { b_addDocumentosRelacionadosClick(s); };
    B_modificaRef->OnClick = [this](ui::Component& s) { B_modificaRefClick(s); };
    b_delDocumentosRelacionados->OnClick = [this](ui::Component& s) { b_delDocumentosRelacionadosClick(s); };
    // The menu repeats the three buttons and adds shortcuts. Its items are not disabled along with
    // the buttons, which is why each handler tests its own button's Enabled state first.
    PopupDocRelacionados = new ui::PopupMenu(this, QStringLiteral("PopupDocRelacionados"));
    PopupDocRelacionados->AddItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                                  [this](ui::Component& s) { b_addDocumentosRelacionadosClick(s); });
    PopupDocRelacionados->AddItem(QStringLiteral("Modifica2"), QStringLiteral("Modifica"), QStringLiteral("Alt+Enter"),
                                  [this](ui::Component& s) { B_modificaRefClick(s); });
    PopupDocRelacionados->AddItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                                  [this](ui::Component& s) { b_delDocumentosRelacionadosClick(s); });
    grd_DocRelacionados->SetPopupMenu(PopupDocRelacionados);
}

namespace {

// The dialog of one add or modify, released however it ends.
struct DialogoDocumentos {
    // A reference to the form's own pointer, not a copy of it, so the destructor can clear the
    // member that BeforePost and verificaNotaRelacionada read.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo*& atual;
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* f;
    // Runs on a normal return and also when an exception such as Abort leaves the handler. The
    // shared pointer is cleared before the dialog is freed, so code that tests it never finds a
    // dialog that is being destroyed.
    ~DialogoDocumentos() {
        atual = nullptr;
        f->Free();
    }
};

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick(ui::Component&) {
    if (!b_addDocumentosRelacionados->Enabled()) return;
    // A header with pending changes is saved before the dialog opens, because the new row refers
    // to the note's key and retornaValorPendenteRel reads the note's total from the table, not
    // from the screen. If saving ended the edit, it is opened again so the user can go on with the
    // note.
    if (EmEdicao(Nota())) {
        Grava();
        if (!EmEdicao(Nota())) Nota().Edit();
    }
    DialogoDocumentos dialogo{F_DocumentosReferenciados,
                              new TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(this, &DS_DocumentosRelacionados)};
    // Set before NovoRegistro, since the insert and post events run while the dialog is working,
    // and BeforePost uses this pointer to learn which page is active and what was typed there.
    F_DocumentosReferenciados = dialogo.f;
    dialogo.f->NovoRegistro(&q_DocumentosRelacionados);
    ReabreListaDocumentosRelacionados();
}

void TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick(ui::Component&) {
    if (!B_modificaRef->Enabled() || !q_DocumentosRelacionados.Active() || q_DocumentosRelacionados.IsEmpty()) return;
    // A row with this type text refers to a document that was not found after an import, so there
    // is nothing valid to edit. The user is told to delete it and enter it again.
    if (Doc(q_DocumentosRelacionados, "TIPO")->AsString() == QStringLiteral("Inconsistência") &&
        Nota().State() == data::dsEdit) {
        ui::MessageDlg(QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi "
                                      "encontrado no sistema após a importação!Por favor, exclua e lance-o novamente!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // Unlike the add handler, this one puts the header into edit state first, so Grava is called
    // with the header being edited even if the user had only been browsing. The test is repeated
    // afterwards because saving may end the edit.
    if (!EmEdicao(Nota())) Nota().Edit();
    Grava();
    if (!EmEdicao(Nota())) Nota().Edit();
    DialogoDocumentos dialogo{F_DocumentosReferenciados,
                              new TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(this, &DS_DocumentosRelacionados)};
    F_DocumentosReferenciados = dialogo.f;
    dialogo.f->AlteraRegistro(&q_DocumentosRelacionados);
    ReabreListaDocumentosRelacionados();
}

void TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick(ui::Component&) {
    if (!b_delDocumentosRelacionados->Enabled() || !q_DocumentosRelacionados.Active() ||
        q_DocumentosRelacionados.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Confirma exclusão do registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The row is removed by its key with a direct statement, outside the dataset's cached updates.
    // It therefore needs its own commit, and the list has to be reopened before the row disappears
    // from the grid.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "DELETE FROM velda_mat.nota_entrada_documentos WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID_NOTA_ENTRADA_DOCUMENTOS"));
    q.ParamByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
        ->SetValue(Doc(q_DocumentosRelacionados, "ID_NOTA_ENTRADA_DOCUMENTOS")->Value());
    q.ExecSQL();
    Data_Base().CommitAtOnce();
    ReabreListaDocumentosRelacionados();
}

// Called after each add, modify and delete to bring the grid and the header controls in line with
// the table. While the list has rows, the type combo and the manual sharing check are locked,
// because BeforePost chooses its rules from the header's type and sharing flag and existing rows
// were saved under the current choice. Once the list is empty, the combo is freed and its close-up
// handler is run as if the user had just chosen a type.
void TF_Nota_Entrada_Detalhe_Novo::ReabreListaDocumentosRelacionados() {
    ReabreDocumentosRelacionados();
    if (!q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    } else {
        dbcomboTipo->SetEnabled(true);
        dbcomboTipoCloseUp();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterInsert() {
    data::Query& q = q_DocumentosRelacionados;
    // The key is taken from the sequence as soon as the row is inserted, not when it is saved.
    // validaValorRateioDocRel needs it before the post, to leave this row out of the sum of the
    // others. A number taken for a row that is then cancelled is not reused, so gaps in the keys
    // are normal.
    Doc(q, "ID_NOTA_ENTRADA_DOCUMENTOS")
        ->SetAsFloat(ProximoSequencial(QStringLiteral("velda_mat.sq_nota_entrada_documentos")));
    // Under manual sharing, the amount still open is offered as a starting value. The user can
    // change it; the limit is enforced later, in BeforePost.
    if (Cab("RATEIO_MANUAL")->AsInteger() == 1) Doc(q, "VALOR_RATEIO")->SetAsFloat(retornaValorPendenteRel());
    if (Cab("TIPO_DOCUMENTOS_RELACIONADOS")->AsString() == QLatin1String("NP")) {
        Doc(q, "ESPECIE")->SetAsString(QStringLiteral("NFP"));
        // Breeder and farm are copied only as a pair. RegrasNotaProdutor checks that the farm
        // belongs to the breeder, so half a pair would be of no use to the row.
        if (!Vazio(Cab("CODIGO_FORNECEDOR")) && !Vazio(Cab("ID_PROPRIEDADE_RURAL"))) {
            Doc(q, "CODIGO_ENTIDADE")->SetValue(Cab("CODIGO_FORNECEDOR")->Value());
            Doc(q, "CLIENTE_FORNECEDOR")->SetValue(Cab("RAZAO_SOCIAL_FORNECEDOR")->Value());
            Doc(q, "NP_ID_PROPRIEDADE_RURAL")->SetValue(Cab("ID_PROPRIEDADE_RURAL")->Value());
            Doc(q, "DESC_PROPRIEDADE_RURAL")->SetValue(Cab("DESC_PROPRIEDADE_RURAL")->Value());
        }
        Doc(q, "DATA_EMISSAO")->SetValue(Cab("DATA_EMISSAO")->Value());
        // The type must be set here for producer notes typed by hand: the branches of BeforePost
        // assign E, S or R, never P. The INSERT stores the NP_ columns only for type P, so without
        // this line the typed data would be saved as NULL.
        Doc(q, "TIPO")->SetAsString(QStringLiteral("P"));
        Doc(q, "NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
    }
}

// Gives the part of the note's saved total not yet shared among its saved documents. With a total
// of 1000 and rows of 300 and 250 it returns 450; with rows adding up to 1100 it returns 0, not
// -100. The outer NVL matters for a note with no documents, where SUM yields NULL and would turn
// the whole subtraction into NULL.
double TF_Nota_Entrada_Detalhe_Novo::retornaValorPendenteRel() {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT N.VALOR_TOTAL - NVL((SELECT SUM(NVL(D.VALOR_RATEIO, 0)) FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                            WHERE D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) PENDENTE\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Cab("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    // A note that is not in the table yet, or one with no total, has nothing to propose.
    if (q.IsEmpty() || q.Fields(0)->IsNull()) return 0;
    const double pendente = q.Fields(0)->AsFloat();
    return pendente > 0 ? pendente : 0;
}

// Refuses the row when the shares of all documents exceed the note's total. A sum below the total
// is accepted, since further documents may still be added.
void TF_Nota_Entrada_Detalhe_Novo::validaValorRateioDocRel() {
    data::Query& d = q_DocumentosRelacionados;
    data::Query q(&Data_Base());
    // The row being posted is left out by its key and its typed amount added afterwards, so a
    // modified row is not counted twice. With a total of 1000, other rows at 700 and this one
    // raised from 200 to 300, the sum is 700 + 300 = 1000 and passes; counting the saved 200 as
    // well would give 1200 and a false refusal.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(NVL(VALOR_RATEIO, 0)), 0) FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND ID_NOTA_ENTRADA_DOCUMENTOS <> :id"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Cab("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.ParamByName(QStringLiteral("id"))->SetValue(Doc(d, "ID_NOTA_ENTRADA_DOCUMENTOS")->Value());
    q.Open();
    const double soma = hostdb::decimal::add(q.Fields(0)->AsFloat(), Doc(d, "VALOR_RATEIO")->AsFloat());
    // This total comes from the header row in memory, whereas the sum of the other rows comes from
    // the table.
    const double total = Cab("VALOR_TOTAL")->AsFloat();
    // Amounts that must match are compared in cents, so that a float residue is no excess.
    if (ComparaDecimais(2, total, soma) < 0)
        Recusa(QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") +
                   rtl::FloatToStr(hostdb::decimal::roundToScale(soma, 2)) +
                   QStringLiteral(" ultrapassou o valor da nota Fiscal R$ ") + rtl::FloatToStr(total) +
                   QStringLiteral("! Por Favor Verifique!"),
               ui::mtError);
}

// Turns the number, series and species typed in the row into the key of exactly one note. Returns
// -1 when no usable note is found, and by then the user has already been told why, so callers only
// need to abort. The key is compared with -1 exactly, which a double represents without rounding.
double TF_Nota_Entrada_Detalhe_Novo::sequencial_nota(TTipo_Nota tipo_nota) {
    data::Query& d = q_DocumentosRelacionados;
    const QString numero = Doc(d, "NUMERO_DOCUMENTO")->AsString().trimmed();
    const QString serie = Doc(d, "SERIE")->AsString().trimmed();
    const QString especie = Doc(d, "ESPECIE")->AsString().trimmed();
    // Blank text becomes NULL, and in the queries a NULL series, species, tax number or packing
    // list switches its own filter off. The note number has no such escape: a blank one matches
    // nothing, because a comparison with NULL is never true.
    auto valor = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    data::Query q(&Data_Base());
    const QString duasLinhas = QStringLiteral("\r\nPor favor, localize a nota desejada pelo botão de pesquisa!");
    if (tipo_nota == tn_Entrada) {
        // The field is compared with the CGC of both the customer and the supplier. Both are outer
        // joins, so a note linked to only one of them is still found.
        const QString cgc = Doc(d, "CODIGO_FORNECEDOR")->AsString().trimmed();
        q.SQL().SetText(QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA CHAVE, N.SITUACAO\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
            " WHERE N.NOTA_ENTRADA = :numero\n"
            "   AND (:serie IS NULL OR N.SERIE = :serie) AND (:especie IS NULL OR N.ESPECIE = :especie)\n"
            "   AND (:cgc IS NULL OR C.CGC = :cgc OR F.CGC = :cgc)"));
        q.ParamByName(QStringLiteral("cgc"))->SetValue(valor(cgc));
    } else {
        q.SQL().SetText(QStringLiteral(
            "SELECT S.SEQUENCIAL_NOTA_SAIDA CHAVE, S.SITUACAO\n"
            "  FROM VELDA_MAT.NOTA_SAIDA S\n"
            " WHERE S.NOTA_SAIDA = :numero\n"
            "   AND (:romaneio IS NULL OR S.SEQUENCIAL_ROMANEIO = :romaneio)\n"
            "   AND (:serie IS NULL OR S.SERIE = :serie) AND (:especie IS NULL OR S.ESPECIE = :especie)"));
        q.ParamByName(QStringLiteral("romaneio"))
            ->SetValue(valor(Doc(d, "SEQUENCIAL_ROMANEIO")->AsString().trimmed()));
    }
    q.ParamByName(QStringLiteral("numero"))->SetValue(valor(numero));
    q.ParamByName(QStringLiteral("serie"))->SetValue(valor(serie));
    q.ParamByName(QStringLiteral("especie"))->SetValue(valor(especie));
    q.Open();
    int encontradas = 0;
    // Rows are counted by walking the result, which leaves the cursor at the end. The First after
    // the loop is needed before CHAVE and SITUACAO can be read.
    for (q.First(); !q.Eof(); q.Next()) ++encontradas;
    q.First();
    const bool entrada = tipo_nota == tn_Entrada;
    if (encontradas == 0) {
        Informa(entrada ? QStringLiteral("A nota de entrada informada não foi localizada. Por favor, verifique os dados!")
                        : QStringLiteral("A nota de saída informada não foi localizada. Por favor, verifique os dados!"));
        return -1;
    }
    // Several matches are never settled by taking the first one; the user has to pick the note
    // through the search button, which leaves no doubt about the key.
    if (encontradas > 1) {
        Informa((entrada ? QStringLiteral("Existe mais de uma nota de entrada cadastrada com os parametros informados. ")
                         : QStringLiteral("Existe mais de uma nota de saída cadastrada com os parametros informados. ")) +
                duasLinhas);
        return -1;
    }
    const double chave = q.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // Tested for incoming notes only. Outgoing notes are keyed in another table, so an equal
    // number there would be a coincidence and not the same note.
    if (entrada && chave == Cab("SEQUENCIAL_NOTA_ENTRADA")->AsFloat()) {
        Informa(QStringLiteral(
            "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!"));
        return -1;
    }
    const QString situacao = q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // Checked after the note is known to be unique, so the status belongs to the note that would
    // be related. A note without a status passes.
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) {
        Informa(QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!"));
        return -1;
    }
    return chave;
}

// True means the note is not yet related to this one and may be used; false means the user has
// been shown the duplicate message. The active page decides which column is searched, because
// incoming and outgoing keys may share the same number. Without a dialog, the outgoing column is
// used.
bool TF_Nota_Entrada_Detalhe_Novo::verificaNotaRelacionada(const QVariant& nota_relacionada) {
    const bool entrada =
        F_DocumentosReferenciados && F_DocumentosReferenciados->pc_Notas->ActivePage() ==
                                         F_DocumentosReferenciados->ts_nota_entrada;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS\n"
                                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND ") +
                    (entrada ? QStringLiteral("NOTA_ENTRADA_RELACIONADA = :relacionada")
                             : QStringLiteral("NOTA_SAIDA_RELACIONADA = :relacionada")));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Cab("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.ParamByName(QStringLiteral("relacionada"))->SetValue(nota_relacionada);
    q.Open();
    if (q.IsEmpty()) return true;
    Informa(QStringLiteral("Documento já relacionado!"));
    return false;
}

// As it always answers true, the Abort branches behind its two calls are not taken. A rule added
// here would apply both to a single outgoing note and to each note of a packing list.
bool TF_Nota_Entrada_Detalhe_Novo::verificaRomaneioRelacionado(const QVariant&, const QVariant&) {
    // Outgoing notes may be related to more than one incoming note.
    return true;
}

// Relates all available outgoing notes of a packing list in one go, writing one S row per note
// straight to the table with keys drawn from the sequence. These rows do not pass through the
// dataset, so its AfterInsert and BeforePost do not run for them.
void TF_Nota_Entrada_Detalhe_Novo::RelacionaRomaneio(const QString& romaneio) {
    const QVariant nota = Cab("SEQUENCIAL_NOTA_ENTRADA")->Value();
    data::Query q(&Data_Base());
    // The list matches by its own number or as the master of others. If lists 51 and 52 have
    // master 50, entering 50 brings the notes of both, while entering 51 brings only its own. NVL
    // on SITUACAO keeps notes without a status, since NULL NOT IN (...) is not true and would drop
    // them. Notes already related to this one are skipped without a message, so entering a list
    // again adds only what is still absent.
    q.SQL().SetText(QStringLiteral(
        "SELECT S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, R.TRANSBORDO_CARGA, R.SEQUENCIAL_ROMANEIO_MESTRE\n"
        "  FROM VELDA_MAT.NOTA_SAIDA S\n"
        "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        " WHERE (S.SEQUENCIAL_ROMANEIO = :romaneio\n"
        "        OR NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :romaneio)\n"
        "   AND NVL(S.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                    WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
        "                      AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)\n"
        "   AND (:frete <> 1 OR NOT EXISTS (\n"
        "        SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "          JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "          JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA K\n"
        "            ON K.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "         WHERE D.TIPO = 'S' AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA\n"
        "           AND N.SEQUENCIAL_NOTA_ENTRADA <> :nota AND NVL(K.FRETE, 0) = 1))\n"
        " ORDER BY S.SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("romaneio"))->SetAsString(romaneio);
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    // With any value but 1, the first half of the OR is true and the freight condition drops out.
    // With 1, notes already related by another freight note are skipped, where the same case for a
    // single note in BeforePost ends in a refusal.
    q.ParamByName(QStringLiteral("frete"))->SetAsInteger(vNF_Frete);
    q.Open();
    if (q.IsEmpty()) Recusa(QStringLiteral("Não existem notas disponíveis para o romaneio informado!"));
    data::Query Q_InsereNotasRomaneioRef(&Data_Base(), QStringLiteral("Q_InsereNotasRomaneioRef"));
    Q_InsereNotasRomaneioRef.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO)\n"
        "VALUES (velda_mat.sq_nota_entrada_documentos.nextval, :nota, NULL, :saida, 'S', :romaneio)"));
    for (q.First(); !q.Eof(); q.Next()) {
        if (!verificaRomaneioRelacionado(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value(),
                                         q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value()))
            rtl::Abort();
        // A transshipped list's notes are related under its master list.
        const bool mestre = !q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"))->IsNull() &&
                            q.FieldByName(QStringLiteral("TRANSBORDO_CARGA"))->AsInteger() == 1;
        // The insert query is built once and only its parameters change in the loop, so all three
        // must be set on each pass; one left out would carry over the previous note's value.
        Q_InsereNotasRomaneioRef.ParamByName(QStringLiteral("nota"))->SetValue(nota);
        Q_InsereNotasRomaneioRef.ParamByName(QStringLiteral("saida"))
            ->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        // With list 51 under master 50, the row stores 50 if the transshipment flag is 1, and 51
        // otherwise. Both the master and the flag are needed for the switch.
        Q_InsereNotasRomaneioRef.ParamByName(QStringLiteral("romaneio"))
            ->SetValue(q.FieldByName(mestre ? QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE")
                                            : QStringLiteral("SEQUENCIAL_ROMANEIO"))
                           ->Value());
        Q_InsereNotasRomaneioRef.ExecSQL();
    }
    // Leaves word for the dialog, if there is one, that it should close after this save, since the
    // whole list has been handled.
    if (F_DocumentosReferenciados) F_DocumentosReferenciados->fecharAposGravar = true;
}

// Runs before each post and does two jobs: it fills the fields that tie the row to its note and
// its related document, and it refuses rows that break a rule. The page rules come first, because
// they settle the type and key that later checks read; then come the manual sharing rules, and
// last the producer note rules. Any refusal leaves through Abort.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosBeforePost() {
    data::Query& d = q_DocumentosRelacionados;
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* f = F_DocumentosReferenciados;
    Doc(d, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(Cab("SEQUENCIAL_NOTA_ENTRADA")->Value());
    // Without a dialog there is no page, so the rules on typed fields are skipped and only those
    // based on the row and the header apply.
    ui::TabSheet* pagina = f ? f->pc_Notas->ActivePage() : nullptr;
    const bool novo = d.State() == data::dsInsert;
    if (f && pagina == f->TabCTe && f->edtNumeroCTe->Text().trimmed().isEmpty())
        Recusa(QStringLiteral("Operação não permitida! CTe não informado!"));
    if (f && pagina == f->ts_nota_entrada) {
        if (f->edt_numero_nota_ne->Text().trimmed().isEmpty() && f->nota_entrada_relacionada.isNull())
            Recusa(QStringLiteral("Operação não permitida! Uma nota de entrada deve ser informada!"));
        // A key already held by the dialog is taken as it is. Only when there is none are the
        // typed number, series and species looked up, and the key found is kept in the dialog for
        // the steps below.
        if (f->nota_entrada_relacionada.isNull()) {
            const double chave = sequencial_nota(tn_Entrada);
            if (chave == -1) rtl::Abort();
            f->nota_entrada_relacionada = chave;
        }
        // The duplicate check is limited to new rows: a row being modified is already in the table
        // with this same note and would be reported as a duplicate of itself.
        if (novo && !verificaNotaRelacionada(f->nota_entrada_relacionada)) rtl::Abort();
        Doc(d, "TIPO")->SetAsString(QStringLiteral("E"));
        if (novo) Doc(d, "NOTA_ENTRADA_RELACIONADA")->SetValue(f->nota_entrada_relacionada);
        // Zero stands for "no note" in the row, and the write statements turn it into NULL through
        // NULLIF. A row of type E thus ends up with only the incoming key, and one of type S with
        // only the outgoing key.
        Doc(d, "NOTA_SAIDA_RELACIONADA")->SetAsInteger(0);
    } else if (f && pagina == f->ts_nota_saida) {
        const QString romaneio = f->edt_romaneio_ns->Text().trimmed();
        const QString numero = f->edt_numero_nota_ns->Text().trimmed();
        if (romaneio.isEmpty() && numero.isEmpty())
            Recusa(QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"));
        // A packing list without a note number means the whole list. If both are given, a single
        // note is related and the list only narrows the search in sequencial_nota.
        if (!romaneio.isEmpty() && numero.isEmpty()) {
            RelacionaRomaneio(romaneio);
        } else {
            if (f->nota_saida_relacionada.isNull()) {
                const double chave = sequencial_nota(tn_Saida);
                if (chave == -1) rtl::Abort();
                f->nota_saida_relacionada = chave;
            }
            if (!verificaNotaRelacionada(f->nota_saida_relacionada)) rtl::Abort();
            if (!verificaRomaneioRelacionado(f->nota_saida_relacionada, Doc(d, "SEQUENCIAL_ROMANEIO")->Value()))
                rtl::Abort();
            Doc(d, "TIPO")->SetAsString(QStringLiteral("S"));
            Doc(d, "NOTA_SAIDA_RELACIONADA")->SetValue(f->nota_saida_relacionada);
            Doc(d, "NOTA_ENTRADA_RELACIONADA")->SetAsInteger(0);
        }
        // A freight note may not take an outgoing note that another freight note already relates.
        // The current note is excluded from the search, so its own rows do not count against it.
        // If several others are found, the message names the first.
        if (vNF_Frete == 1) {
            data::Query q(&Data_Base());
            q.SQL().SetText(QLatin1String(kReferenciadaEmOutroFrete));
            q.ParamByName(QStringLiteral("saida"))->SetValue(Doc(d, "NOTA_SAIDA_RELACIONADA")->Value());
            q.ParamByName(QStringLiteral("nota"))->SetValue(Cab("SEQUENCIAL_NOTA_ENTRADA")->Value());
            q.Open();
            if (!q.IsEmpty())
                Recusa(QStringLiteral("Não é permitido referenciar esta nota de saída neste documento de frete pois ela "
                                      "está sendo referenciada no documento ") +
                       q.FieldByName(QStringLiteral("ESPECIE"))->AsString() + QLatin1Char('-') +
                       q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() + QLatin1Char('-') +
                       q.FieldByName(QStringLiteral("SERIE"))->AsString() + QStringLiteral(" do dia ") +
                       q.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsString() + QLatin1Char('!'));
        }
    } else if (!Vazio(Doc(d, "ID_NOTA_FISCAL_PRODUTOR"))) {
        // Reached when neither note page is active and the row points to a registered producer
        // note. Such a row carries that note's id, so both the incoming and the outgoing key are
        // set to "no note".
        Doc(d, "TIPO")->SetAsString(QStringLiteral("R"));
        Doc(d, "NOTA_ENTRADA_RELACIONADA")->SetAsInteger(0);
        Doc(d, "NOTA_SAIDA_RELACIONADA")->SetAsInteger(0);
    }
    // An amount of zero is refused before the sum is checked, because a zero share can never
    // exceed the total and would otherwise pass unnoticed.
    if (Cab("RATEIO_MANUAL")->AsInteger() == 1) {
        if (Doc(d, "VALOR_RATEIO")->AsFloat() == 0)
            Recusa(QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos "
                                  "referenciados é obrigatório preencher o Valor de Rateio!"),
                   ui::mtError);
        validaValorRateioDocRel();
    }
    if (Cab("TIPO_DOCUMENTOS_RELACIONADOS")->AsString() != QLatin1String("NP")) {
        // Outside the NP type, farm and fiscal model have no meaning for the row, so values left
        // over from earlier typing are removed before it is posted.
        Doc(d, "NP_ID_PROPRIEDADE_RURAL")->Clear();
        Doc(d, "NP_MODELO_DOCUMENTO_FISCAL")->Clear();
        return;
    }
    RegrasNotaProdutor();
}

// The rules for a producer note typed by hand: the farm must belong to the breeder, the basic
// fields must be filled in, and for the species NFe the access key must agree with the farm, the
// date, the series and the number.
void TF_Nota_Entrada_Detalhe_Novo::RegrasNotaProdutor() {
    data::Query& d = q_DocumentosRelacionados;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM VELDA_PEC.PROPRIEDADE_RURAL P\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :propriedade AND E.CODIGO_ENTIDADE = :entidade\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
        "                 JOIN VELDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
        "                WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5)"));
    // A blank farm or breeder is sent as NULL, matches no row and is therefore stopped by this
    // check, ahead of the list of required fields.
    q.ParamByName(QStringLiteral("propriedade"))->SetValue(Doc(d, "NP_ID_PROPRIEDADE_RURAL")->Value());
    q.ParamByName(QStringLiteral("entidade"))->SetValue(Doc(d, "CODIGO_ENTIDADE")->Value());
    q.Open();
    if (q.IsEmpty()) {
        Informa(QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! "));
        // The rejected farm is cleared before the abort, so the user has to choose one again and
        // cannot post the same pair by simply retrying.
        Doc(d, "NP_ID_PROPRIEDADE_RURAL")->Clear();
        rtl::Abort();
    }
    const struct {
        const char* campo;
        const char* mensagem;
    } obrigatorios[] = {
        {"NP_MODELO_DOCUMENTO_FISCAL", "O modelo do documento fiscal deve ser informado ! "},
        {"ESPECIE", "A Espécie deve ser informada ! "},
        {"NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! "},
        {"SERIE", "A Série deve ser informada ! "},
        {"CODIGO_ENTIDADE", "O Pecuarista deve ser informado ! "},
        {"NP_ID_PROPRIEDADE_RURAL", "A Propriedade Rural deve ser informada ! "},
        {"DATA_EMISSAO", "A Data de Emissão deve ser informada ! "},
    };
    // Fields are tested in the order of the table and the first blank one ends the post, so the
    // user sees one message at a time. A new required field needs only a new entry there.
    for (const auto& o : obrigatorios)
        if (Vazio(Doc(d, o.campo))) Recusa(QString::fromUtf8(o.mensagem));
    // The comparison is exact, including upper and lower case. The default species "NFP" ends
    // here; only "NFe" goes on to the access key.
    if (Doc(d, "ESPECIE")->AsString() != QLatin1String("NFe")) return;
    if (Vazio(Doc(d, "CHAVE_ACESSO")))
        Recusa(QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! "));
    // The farm's state and registered number: its own CNPJ, else the breeder's, else the entity's digits.
    data::Query r(&Data_Base());
    // The address joins are outer joins so that a farm with no postal code or city on record still
    // returns its registered number, just without a state code. ROWNUM = 1 keeps the inner query
    // to a single row, as Oracle raises an error when a scalar subquery returns more.
    r.SQL().SetText(QStringLiteral(
        "SELECT ES.CODIGO_ORGAO_SEFAZ,\n"
        "       COALESCE(P.CNPJ_PROPRIEDADE, (SELECT CASE WHEN NVL(PE.POSSUI_CNPJ, 0) = 0 THEN PE.CPF_CNPJ\n"
        "                                                 ELSE PE.CNPJ END\n"
        "                                       FROM VELDA_PEC.PECUARISTA PE WHERE PE.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "                                        AND ROWNUM = 1),\n"
        "                velda.so_numero(E.CPF_CNPJ)) CNPJ\n"
        "  FROM VELDA_PEC.PROPRIEDADE_RURAL P\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_FIN.CEP CP ON CP.CEP = P.CEP\n"
        "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = CI.UF\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :propriedade"));
    r.ParamByName(QStringLiteral("propriedade"))->SetValue(Doc(d, "NP_ID_PROPRIEDADE_RURAL")->Value());
    r.Open();
    const QString chave = Doc(d, "CHAVE_ACESSO")->AsString();
    const QString cnpj = r.IsEmpty() ? QString() : r.FieldByName(QStringLiteral("CNPJ"))->AsString();
    // An NF-e access key starts with two digits for the state and four for year and month,
    // followed by the issuer's 14-digit CNPJ. From a key starting 35 2405 12345678000190, skipping
    // 6 characters and taking 14 gives 12345678000190.
    const QString naChave = chave.mid(6, 14);
    // This is a plain text comparison, so a registered number stored with dots or slashes does not
    // match the digits in the key. If the farm query returned nothing, the expected number is
    // empty and any real key is refused.
    if (naChave != cnpj)
        Recusa(QStringLiteral("O CNPJ ") + naChave +
                   QStringLiteral(" informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
                                  "Entidade ") +
                   cnpj + QStringLiteral(" !"),
               ui::mtError);
    // The issue date shown in the dialog takes precedence over the one in the row; the row's own
    // date is used only when no dialog is open.
    QDateTime emissao = Doc(d, "DATA_EMISSAO")->AsDateTime();
    if (F_DocumentosReferenciados)
        emissao = F_DocumentosReferenciados->MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    // The remaining parts of the key are checked together, and the answer is a text listing what
    // disagrees. Blank text means nothing was found; anything else is shown as it is and stops the
    // post.
    const QString divergencias = ValidaChaveAcesso(
        chave, r.IsEmpty() ? 0 : r.FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->AsInteger(), cnpj, QString(),
        emissao, 55, Doc(d, "SERIE")->AsInteger(), Doc(d, "NUMERO_DOCUMENTO")->AsInteger());
    if (!divergencias.trimmed().isEmpty()) Recusa(divergencias, ui::mtError);
}
