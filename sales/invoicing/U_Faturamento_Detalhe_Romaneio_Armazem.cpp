// "Expedição Armazém": a list shipped from an outside storage warehouse, its return note, and the
// import of the warehouse's physical-reception return file: stored on the list, checked line by line
// and in totals by the loading-list package, its inconsistencies listed, applied to the orders when
// none is mandatory, and undone on request.

#include <QFile>
#include <QLocale>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio_Remessa.h"

using faturamento::Numero;
using faturamento::Texto;

namespace {

// These captions also hold the button's state: EstadoArmazem sets one of them and B_importarClick
// compares the button's caption with kDesfazer to choose between import and undo. Any other code
// that changes the caption changes what the next click does.
const QString kImportar = QStringLiteral("&Importar");
const QString kDesfazer = QStringLiteral("Desfazer &Importar");

// A number of the file, read with "." as its decimal separator whatever the session's settings.
bool LeNumero(const QString& texto, double& valor) {
    // "12.50" gives 12.5 and true. Unreadable text, an empty field included, gives false and
    // overwrites valor with 0, so a default the caller put there does not survive a failed read.
    bool ok = false;
    valor = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok;
}

// An order or product number that cannot be read stops the import.
double NumeroObrigatorio(const QString& texto) {
    // Used inside the import's try block, so the exception ends in its rollback and no part of the
    // file stays staged.
    double valor = 0;
    if (!LeNumero(texto, valor)) throw rtl::Exception(QStringLiteral("'%1' não é um número válido").arg(texto));
    return valor;
}

}  // namespace

// Sets the SQL texts without opening anything; the parameters are filled by the methods that open
// each query. The layout query gives one row per field of the warehouse's return layout, in order
// of starting position, and no row when the warehouse has no layout set.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultasArmazem() {
    Q_LayoutRetornoArmazenagem = NovaConsulta(QStringLiteral("Q_LayoutRetornoArmazenagem"));
    Q_LayoutRetornoArmazenagem->SQL().SetText(QStringLiteral(
        "SELECT C.NOME, C.POSICAO_INICIAL, C.TAMANHO, (SELECT SUM(C2.TAMANHO) FROM VELDA_VEN.LAYOUT_IMP_CAMPO C2 "
        "JOIN VELDA_VEN.LAYOUT_IMP_REGISTRO R2 ON R2.ID_LAYOUT_IMP_REGISTRO = C2.ID_LAYOUT_IMP_REGISTRO "
        "WHERE R2.ID_LAYOUT_INTEGRACAO = A.ID_LAYOUT_INTEGRACAO_RET_FAT) TAMANHO_LINHA "
        "FROM VELDA_VEN.ARMAZEM_EXPORTACAO A JOIN VELDA_VEN.LAYOUT_IMP_REGISTRO R "
        "ON R.ID_LAYOUT_INTEGRACAO = A.ID_LAYOUT_INTEGRACAO_RET_FAT JOIN VELDA_VEN.LAYOUT_IMP_CAMPO C "
        "ON C.ID_LAYOUT_IMP_REGISTRO = R.ID_LAYOUT_IMP_REGISTRO "
        "WHERE A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO ORDER BY C.POSICAO_INICIAL"));
    // The staged lines by product and order, with the product's totals over every order.
    Q_TempRemessaArmazem = NovaConsulta(QStringLiteral("Q_TempRemessaArmazem"));
    // If product 10 is staged with 3 units for order 1 and 5 for order 2, it gives two rows with
    // QUANTIDADE 3 and 5, both with QUANTIDADE_TOTAL 8. The import's totals pass reads each row as
    // one call.
    Q_TempRemessaArmazem->SQL().SetText(QStringLiteral(
        "SELECT G.CODIGO_PRODUTO, G.SEQUENCIAL_PEDIDO, G.QUANTIDADE, G.PESO, "
        "(SELECT NVL(SUM(T.QUANTIDADE), 0) FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM T WHERE T.CODIGO_PRODUTO = "
        "G.CODIGO_PRODUTO) QUANTIDADE_TOTAL, (SELECT NVL(SUM(T.PESO), 0) FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM T "
        "WHERE T.CODIGO_PRODUTO = G.CODIGO_PRODUTO) PESO_TOTAL "
        "FROM (SELECT CODIGO_PRODUTO, SEQUENCIAL_PEDIDO, NVL(SUM(QUANTIDADE), 0) QUANTIDADE, NVL(SUM(PESO), 0) PESO "
        "FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM GROUP BY CODIGO_PRODUTO, SEQUENCIAL_PEDIDO) G "
        "ORDER BY G.CODIGO_PRODUTO, G.SEQUENCIAL_PEDIDO"));
    Q_Inconsistencias = NovaConsulta(QStringLiteral("Q_Inconsistencias"));
    Q_Inconsistencias->SQL().SetText(QStringLiteral(
        "SELECT DISTINCT ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO FROM VELDA_VEN.ROMANEIO_DIVERGENCIA "
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY ID_ROMANEIO_DIVERGENCIA"));
    DS_Inconsistencias = NovaFonte(Q_Inconsistencias, QStringLiteral("DS_Inconsistencias"));
    // The subset with TIPO 'O' decides whether an import may be applied to the orders; the full
    // list above feeds the grid and the tab's visibility.
    Q_InconsistenciasObrigatorias = NovaConsulta(QStringLiteral("Q_InconsistenciasObrigatorias"));
    Q_InconsistenciasObrigatorias->SQL().SetText(QStringLiteral(
        "SELECT ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO FROM VELDA_VEN.ROMANEIO_DIVERGENCIA "
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND TIPO = 'O' ORDER BY ID_ROMANEIO_DIVERGENCIA"));
}

// Needs CriaConsultasArmazem to have run, because the inconsistencies grid takes
// DS_Inconsistencias here. The tabs that serve as parents and DS_Item_Pedido must exist as well.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaArmazem() {
    // Without the main invoicing screen there is no list data source; the controls are still
    // created but stay unbound, which is why each Bind is guarded.
    data::DataSource* ds = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    pnlArmazem = new ui::Panel(this, QStringLiteral("pnlArmazem"), TabExpedicaoArmazem);
    pnlArmazem->SetAlign(ui::alTop);
    pnlArmazem->SetHeight(64);
    pnlArmazem->SetCaption(QString());
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w = 90) {
        auto* l = new ui::Label(this, nome, pnlArmazem);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
    };
    auto texto = [this, ds](const QString& nome, const QString& campo, int x, int y, int w) {
        auto* t = new ui::DBText(this, nome, pnlArmazem);
        t->SetBounds(x, y, w, 15);
        if (ds) t->Bind(ds, campo);
        return t;
    };
    rotulo(QStringLiteral("lblArmazem"), QStringLiteral("Armazém"), 8, 8, 60);
    DBTextArmazem = texto(QStringLiteral("DBTextArmazem"), QStringLiteral("DESC_ARMAZEM"), 70, 8, 300);
    rotulo(QStringLiteral("lblNotaRetorno"), QStringLiteral("Nota Retorno"), 8, 34, 80);
    DBEditNotaRetorno = new ui::DBEdit(this, QStringLiteral("DBEditNotaRetorno"), pnlArmazem);
    DBEditNotaRetorno->SetBounds(90, 30, 80, 21);
    if (ds) DBEditNotaRetorno->Bind(ds, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), pnlArmazem);
    SpeedButton1->SetCaption(QStringLiteral("..."));
    SpeedButton1->SetBounds(172, 30, 24, 22);
    rotulo(QStringLiteral("lblNumeroNotaRetorno"), QStringLiteral("Número"), 204, 34, 50);
    DBTextNotaEntrada = texto(QStringLiteral("DBTextNotaEntrada"), QStringLiteral("NOTA_ENTRADA"), 256, 34, 80);
    rotulo(QStringLiteral("lblEmissaoNotaRetorno"), QStringLiteral("Data Emissão"), 340, 34, 80);
    texto(QStringLiteral("DBTextEmissaoNotaRetorno"), QStringLiteral("DATA_EMISSAO"), 424, 34, 90);
    B_importar = new ui::Button(this, QStringLiteral("B_importar"), pnlArmazem);
    B_importar->SetCaption(kImportar);
    B_importar->SetBounds(540, 28, 130, 25);
    B_Detalhes = new ui::Button(this, QStringLiteral("B_Detalhes"), pnlArmazem);
    B_Detalhes->SetCaption(QStringLiteral("&Detalhes"));
    B_Detalhes->SetBounds(676, 28, 100, 25);

    // The list's items by order, as the warehouse shipped them.
    grdArmazemItens = new ui::cxGrid(this, QStringLiteral("grdArmazemItens"), tbsArmazemPedidos);
    grdArmazemItens->SetAlign(ui::alClient);
    grdArmazemItensDBTableView = new ui::GridTableView(this, QStringLiteral("grdArmazemItensDBTableView"));
    auto& itens = *grdArmazemItensDBTableView;
    itens.OptionsData.Editing = false;
    itens.OptionsData.Inserting = false;
    itens.OptionsData.Deleting = false;
    itens.OptionsView.GroupByBox = false;
    // Field names are plain ASCII and are read as Latin-1, while the captions carry accents and go
    // through fromUtf8. A caption read as Latin-1 would show broken letters.
    const std::pair<const char*, const char*> colunasItens[] = {{"SEQUENCIAL_PEDIDO", "Pedido"},
                                                                {"CODIGO_PRODUTO", "Produto"},
                                                                {"DESCRICAO", "Descrição"},
                                                                {"QUANTIDADE_EXPEDIDO", "Quantidade"},
                                                                {"QUANTIDADE_PESO", "Volume"},
                                                                {"TIPO_UNIDADE_MEDIDA", "Und"},
                                                                {"QUANTIDADE_PESO_BRUTO", "Peso Bruto"}};
    for (const auto& [campo, titulo] : colunasItens) {
        ui::GridColumn* col = itens.CreateColumn(QStringLiteral("grdArmazemItens") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        // Wrapped in QByteArray so that the text is compared; == between two const char pointers
        // would compare addresses.
        col->Width = QByteArray(campo) == "DESCRICAO" ? 260 : 100;
    }
    // Grouping looks the column up by field name, so it has to follow the loop that creates the
    // columns.
    itens.SetGroupIndex(itens.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO")), 0);
    itens.DataController.SetDataSource(DS_Item_Pedido);
    grdArmazemItens->Levels()->Add(QStringLiteral("grdArmazemItensLevel1"))->SetGridView(grdArmazemItensDBTableView);

    grdInconsistencias = new ui::cxGrid(this, QStringLiteral("grdInconsistencias"), tbsArmazemInconsistencias);
    grdInconsistencias->SetAlign(ui::alClient);
    grdInconsistenciasDBTableView = new ui::GridTableView(this, QStringLiteral("grdInconsistenciasDBTableView"));
    auto& inconsistencias = *grdInconsistenciasDBTableView;
    inconsistencias.OptionsData.Editing = false;
    inconsistencias.OptionsData.Inserting = false;
    inconsistencias.OptionsData.Deleting = false;
    inconsistencias.OptionsView.GroupByBox = false;
    for (const auto& [campo, titulo] : {std::pair{"TIPO", "Tipo"}, std::pair{"DESCRICAO", "Descrição"}}) {
        ui::GridColumn* col = inconsistencias.CreateColumn(QStringLiteral("grdInconsistencias") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        col->Width = QByteArray(campo) == "TIPO" ? 50 : 600;
    }
    inconsistencias.DataController.SetDataSource(DS_Inconsistencias);
    grdInconsistencias->Levels()->Add(QStringLiteral("grdInconsistenciasLevel1"))->SetGridView(grdInconsistenciasDBTableView);

    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    // F3 does the button's work by calling its handler directly. The key is zeroed first so that
    // it counts as consumed; other keys pass through unchanged.
    DBEditNotaRetorno->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key != ui::VK_F3) return;
        key = 0;
        SpeedButton1Click(*SpeedButton1);
    };
    DBEditNotaRetorno->OnExit = [this](ui::Component& s) { DBEditNotaRetornoExit(s); };
    B_importar->OnClick = [this](ui::Component& s) { B_importarClick(s); };
    B_Detalhes->OnClick = [this](ui::Component& s) { B_DetalhesClick(s); };
}

// ---- Return note ---------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(ui::Component&) {
    // The F3 handler calls this method without going through the button, so the button's disabled
    // state has to be tested here. Otherwise F3 could still change the note after
    // NotaRetornoEditavel(false).
    if (!SpeedButton1->Enabled()) return;
    QVariant nota;
    // Offers the notes of suppliers that share the warehouse's entity and are not yet tied to any
    // loading list, this one included. The result is taken from the second column, the note's key,
    // so the order of the first two columns matters.
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT NE.NOTA_ENTRADA \"Numero Nota\", NE.SEQUENCIAL_NOTA_ENTRADA \"Chave\", NE.DATA_EMISSAO "
                       "\"Data Emissão\" FROM VELDA_MAT.NOTA_ENTRADA NE JOIN VELDA_MAT.FORNECEDOR F "
                       "ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR JOIN VELDA_VEN.ARMAZEM_EXPORTACAO A "
                       "ON A.ID_ENTIDADE = F.ID_ENTIDADE WHERE A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO "
                       "AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_NOTA_ENTRADA = "
                       "NE.SEQUENCIAL_NOTA_ENTRADA)"),
        {{QStringLiteral("ID_ARMAZEM_EXPORTACAO"), CampoRomaneio(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))}}, 2, nota,
        QString(), pgWordSearch, 3, 1);
    // A cancelled search leaves the list as it was and does not put it in edit.
    if (!nota.isValid() || nota.isNull() || nota.toString().isEmpty()) return;
    ListaEmEdicao();
    Romaneio().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
    // The value was set by code, not by leaving the field, so the exit is run by hand to bring the
    // number and issue date of the chosen note.
    DBEditNotaRetornoExit(*DBEditNotaRetorno);
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(ui::Component&) {
    data::Query q(&Data_Base(), QStringLiteral("Q_NotaRetorno"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NOTA_ENTRADA, DATA_EMISSAO FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA"))->SetValue(CampoRomaneio(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    q.Open();
    // Outside edit the record must not be written, so the number and date already shown stay.
    if (!RomaneioEmEdicao()) return;
    // Both fields are written from the same row or both are nulled when the key matches no note,
    // so the number of a former note never stays beside a new key.
    for (const char* campo : {"NOTA_ENTRADA", "DATA_EMISSAO"})
        faturamento::Atribui(Romaneio().FieldByName(QString::fromLatin1(campo)),
                             q.IsEmpty() ? QVariant() : q.FieldByName(QString::fromLatin1(campo))->Value());
}

// ---- Page state ----------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AbreInconsistencias() {
    // Both queries keep the rows of their last opening, so they are closed and reopened for the
    // current list. B_importarClick relies on this to see what the package has just recorded.
    for (data::Query* q : {Q_Inconsistencias, Q_InconsistenciasObrigatorias}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
        q->Open();
    }
}

// Edit and search button are locked together; the colour shows the state to the user.
void TF_Faturamento_Detalhe_Romaneio::NotaRetornoEditavel(bool editavel) {
    DBEditNotaRetorno->SetEnabled(editavel);
    DBEditNotaRetorno->SetColor(editavel ? ui::clWhite : ui::clMenu);
    SpeedButton1->SetEnabled(editavel);
}

// Derives the page's state from the stored record and not from what the screen last did. During an
// import it runs before the commit and still finds the file, because the UPDATE was made on the
// same connection.
void TF_Faturamento_Detalhe_Romaneio::EstadoArmazem() {
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_Romaneio->Open();
    // A list counts as imported when its file column is filled; a list with no row yet counts as
    // not imported.
    const bool importado = !Q_Romaneio->IsEmpty() && !Q_Romaneio->FieldByName(QStringLiteral("ARQUIVO_IMPORTADO"))->IsNull();
    if (!importado) {
        B_importar->SetCaption(kImportar);
        tbsArmazemInconsistencias->SetTabVisible(false);
        B_Detalhes->SetEnabled(false);
        NotaRetornoEditavel(true);
        return;
    }
    B_importar->SetCaption(kDesfazer);
    AbreInconsistencias();
    // One inconsistency of any type shows the tab and disables the details button; with none it is
    // the reverse. After applying a file whose inconsistencies are not mandatory, B_importarClick
    // enables the button again.
    tbsArmazemInconsistencias->SetTabVisible(!Q_Inconsistencias->IsEmpty());
    B_Detalhes->SetEnabled(Q_Inconsistencias->IsEmpty());
    NotaRetornoEditavel(false);
}

// ---- Import and undo -----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::B_importarClick(ui::Component&) {
    // One button serves two actions. The steps up to the return-note check are common to both; the
    // caption then sends the click to the undo block or on to the file import.
    if (!B_importar->Enabled()) return;
    // 1.
    if (RomaneioEmEdicao()) {
        // The package gets just the list's number and works on stored rows, so pending edits are
        // saved first. The list then goes back to edit for the user.
        Grava();
        ListaEmEdicao();
    }
    // Runs on every way out of the method, exceptions included: once reabre is set, the items are
    // reread and their order groups expanded. It starts false so that the refusal for a missing
    // note leaves the grid alone.
    struct Itens {
        TF_Faturamento_Detalhe_Romaneio* tela;
        bool reabre = false;
        ~Itens() {
            if (!reabre) return;
            tela->AbreItens();
            tela->grdArmazemItensDBTableView->ViewData.Expand(true);
        }
    } itens{this};
    // 2.
    if (CampoRomaneio(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar a Nota de Retorno! "), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // From here the undo, the refusal for a missing layout, a failed import and a finished one all
    // end with the items reread.
    itens.reabre = true;
    const double romaneio = NumeroRomaneio();
    // 3.
    if (B_importar->Caption() == kDesfazer) {
        // The undo block commits by itself, unlike the import's blocks, which leave the commit to
        // this method. EstadoArmazem then sets the page by what the record holds afterwards.
        data::Query desfaz(&Data_Base(), QStringLiteral("Q_DesfazerImportacao"));
        desfaz.SQL().SetText(QStringLiteral(
            "BEGIN VELDA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(:p_sequencial_romaneio); COMMIT; END;"));
        desfaz.ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
        desfaz.ExecSQL();
        EstadoArmazem();
        return;
    }
    // 4.1
    data::Query& layout = *Q_LayoutRetornoArmazenagem;
    layout.Close();
    layout.ParamByName(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))->SetValue(CampoRomaneio(QStringLiteral("ID_ARMAZEM_EXPORTACAO")));
    layout.Open();
    if (layout.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do "
                                      "Armazém ! "),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    struct CampoLayout {
        int inicio = 0, tamanho = 0;
        bool existe = false;
    };
    // Keyed by the trimmed, upper-case field name, so the layout may be registered in any letter
    // case. If a name appears twice, the later starting position wins, because rows arrive in that
    // order and each one overwrites.
    std::map<QString, CampoLayout> campos;
    for (layout.First(); !layout.Eof(); layout.Next())
        campos[Texto(layout, QStringLiteral("NOME")).trimmed().toUpper()] = {
            int(Numero(layout, QStringLiteral("POSICAO_INICIAL"))), int(Numero(layout, QStringLiteral("TAMANHO"))), true};
    // POSICAO_INICIAL counts from 1 and mid() from 0. With start 5 and length 3, "0001123X" gives
    // mid(4, 3), which is "123". A field missing from the layout, or lying past the end of a short
    // line, gives an empty string.
    auto campo = [&campos](const QString& linha, const char* nome) {
        auto it = campos.find(QString::fromLatin1(nome));
        if (it == campos.end()) return QString();
        return linha.mid(it->second.inicio - 1, it->second.tamanho).trimmed();
    };
    // Tells a field the layout does not have from one that is blank in the line; campo returns
    // empty text for both.
    auto temCampo = [&campos](const char* nome) { return campos.count(QString::fromLatin1(nome)) > 0; };
    // 4.2
    ui::OpenDialog dialogo(this, QStringLiteral("OpenDialog1"));
    dialogo.Title = QStringLiteral("Arquivo Retorno Recepção Física");
    dialogo.Filter = QStringLiteral("Todos os arquivos (*.*)|*.*");
    if (!dialogo.Execute()) {
        // Nothing has changed yet, so the items need not be reread.
        itens.reabre = false;
        return;
    }
    data::Database& db = Data_Base();
    // Joins a transaction that is already open or starts one. The stored file, the staged lines
    // and the applied import are then committed or rolled back together.
    if (!db.InTransaction()) db.StartTransaction();
    bool inconsistente = false;
    try {
        // 3. The file itself stays with the list.
        QFile arquivo(dialogo.FileName);
        // Opened without the Text flag, so the bytes kept with the list are exactly those on disk;
        // line ends are normalised later on the decoded copy.
        if (!arquivo.open(QIODevice::ReadOnly))
            throw rtl::Exception(QStringLiteral("Não foi possível abrir o arquivo ") + dialogo.FileName);
        const QByteArray conteudo = arquivo.readAll();
        data::Query grava(&db, QStringLiteral("Q_GravaArquivoImportado"));
        grava.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = :ARQUIVO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        // Stored before any check, because a file with mandatory inconsistencies is kept too, and
        // because EstadoArmazem reads this column later in the same transaction.
        grava.ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(conteudo);
        grava.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
        grava.ExecSQL();
        // The staging table holds only this import's lines.
        data::Query limpa(&db, QStringLiteral("Q_LimpaTempRemessa"));
        limpa.SQL().SetText(QStringLiteral("DELETE FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM"));
        limpa.ExecSQL();
        data::Query valida(&db, QStringLiteral("Q_ValidaArquivoRemessa"));
        // One prepared call serves both passes: once per file line with p_valida_totais 0, then
        // once per product and order with 1. It has no COMMIT, so what it does stays in this
        // transaction.
        valida.SQL().SetText(QStringLiteral(
            "BEGIN VELDA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:p_sequencial_romaneio, :p_sequencial_pedido, "
            ":p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, :p_codigo_barras, :p_linha, "
            ":p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, :p_peso_nota, :p_valida_totais, "
            ":p_valida_total_geral); END;"));
        // Text values are bound as strings and the rest as floats, so the type given in the list
        // decides the binding. The query is reused, so each call passes all fourteen parameters
        // and none keeps the value of the line before.
        auto chama = [&valida](const std::vector<std::pair<const char*, QVariant>>& valores) {
            for (const auto& [nome, valor] : valores) {
                data::Param* p = valida.ParamByName(QString::fromLatin1(nome));
                if (valor.typeId() == QMetaType::QString)
                    p->SetAsString(valor.toString());
                else
                    p->SetAsFloat(valor.toDouble());
            }
            valida.ExecSQL();
        };
        data::Query estagia(&db, QStringLiteral("Q_TempRemessaInsere"));
        estagia.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, UNIDADE, PESO, CODIGO_BARRAS, "
            "CARGA, SEQUENCIAL_PEDIDO, LINHA_ENTREGA) VALUES (:CODIGO_PRODUTO, :QUANTIDADE, :UNIDADE, :PESO, "
            ":CODIGO_BARRAS, :CARGA, :SEQUENCIAL_PEDIDO, :LINHA_ENTREGA)"));
        // 5.
        QString texto = QString::fromLatin1(conteudo);
        // Latin-1 turns each byte into one character, which keeps the layout's fixed positions
        // right. Dropping the carriage return matters for the size check: "ABC\r\n" must count 3
        // characters, not 4.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = texto.split(QLatin1Char('\n'));
        // A final line break makes split() return one empty last element, which is dropped. A
        // blank line elsewhere stays and stops the import, since it has no readable order number.
        if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
        int numero = 0;
        for (const QString& linha : linhas) {
            ++numero;
            const double pedido = NumeroObrigatorio(campo(linha, "SEQUENCIAL_PEDIDO"));
            // Leading zeros of the product code go.
            const QString produto = QString::number(qint64(NumeroObrigatorio(campo(linha, "CODIGO_PRODUTO"))));
            // A layout without a quantity field means one unit per line. If the field exists, "12"
            // gives 12, while blank or unreadable text gives 0, not 1.
            double quantidade = 1;
            if (temCampo("QUANTIDADE") && !LeNumero(campo(linha, "QUANTIDADE"), quantidade)) quantidade = 0;
            double peso = 0;
            if (!LeNumero(campo(linha, "PESO"), peso)) peso = 0;
            // The line check: the shipped and note totals go as 0 and both total flags are off.
            // p_linha is the line's number in the file, counted from 1.
            chama({{"p_sequencial_romaneio", romaneio},
                   {"p_sequencial_pedido", pedido},
                   {"p_quantidade_caracteres", double(linha.size())},
                   {"p_codigo_produto", produto},
                   {"p_quantidade", quantidade},
                   {"p_peso", peso},
                   {"p_codigo_barras", campo(linha, "CODIGO_BARRA")},
                   {"p_linha", QString::number(numero)},
                   {"p_quantidade_expedido", 0.0},
                   {"p_quantidade_peso", 0.0},
                   {"p_quantidade_nota", 0.0},
                   {"p_peso_nota", 0.0},
                   {"p_valida_totais", 0.0},
                   {"p_valida_total_geral", 0.0}});
            // Each line is staged after its own check, whatever inconsistencies that check
            // recorded; the totals pass reads these rows.
            estagia.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(produto);
            estagia.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
            estagia.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(campo(linha, "UNIDADE"));
            estagia.ParamByName(QStringLiteral("PESO"))->SetAsFloat(peso);
            estagia.ParamByName(QStringLiteral("CODIGO_BARRAS"))->SetAsString(campo(linha, "CODIGO_BARRA"));
            estagia.ParamByName(QStringLiteral("CARGA"))->SetAsString(campo(linha, "CARGA"));
            estagia.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
            estagia.ParamByName(QStringLiteral("LINHA_ENTREGA"))->SetAsString(campo(linha, "LINHA_ENTREGA"));
            estagia.ExecSQL();
        }
        // 6.
        data::Query& grupos = *Q_TempRemessaArmazem;
        // Reopened once every line is staged, because the totals cover the whole file.
        grupos.Close();
        grupos.Open();
        // Counted before the loop so that the last group can be recognised.
        const int quantosGrupos = grupos.RecordCount();
        int grupo = 0;
        for (grupos.First(); !grupos.Eof(); grupos.Next()) {
            ++grupo;
            // The line's parameters get neutral values; the blank bar code is a space because
            // Oracle treats an empty string as NULL. With three groups p_valida_total_geral goes
            // as 0, 0 and 1, so the general total is asked for once, with the last group.
            chama({{"p_sequencial_romaneio", romaneio},
                   {"p_sequencial_pedido", Numero(grupos, QStringLiteral("SEQUENCIAL_PEDIDO"))},
                   {"p_quantidade_caracteres", 0.0},
                   {"p_codigo_produto", Texto(grupos, QStringLiteral("CODIGO_PRODUTO"))},
                   {"p_quantidade", 0.0},
                   {"p_peso", 0.0},
                   {"p_codigo_barras", QStringLiteral(" ")},
                   {"p_linha", QStringLiteral("0")},
                   {"p_quantidade_expedido", Numero(grupos, QStringLiteral("QUANTIDADE"))},
                   {"p_quantidade_peso", Numero(grupos, QStringLiteral("PESO"))},
                   {"p_quantidade_nota", Numero(grupos, QStringLiteral("QUANTIDADE_TOTAL"))},
                   {"p_peso_nota", Numero(grupos, QStringLiteral("PESO_TOTAL"))},
                   {"p_valida_totais", 1.0},
                   {"p_valida_total_geral", grupo == quantosGrupos ? 1.0 : 0.0}});
        }
        // 7.
        EstadoArmazem();
        // EstadoArmazem has just set the caption from the stored record, so this asks whether the
        // file is really on the list.
        if (B_importar->Caption() == kDesfazer) {
            // The file and its inconsistencies are still committed, but nothing is applied to the
            // orders. The message waits for the flag to be read after the commit.
            if (!Q_InconsistenciasObrigatorias->IsEmpty()) {
                inconsistente = true;
                B_Detalhes->SetEnabled(false);
            } else {
                // This block does not commit either, so a failure while applying also takes back
                // the stored file and the staged lines.
                data::Query aplica(&db, QStringLiteral("Q_ImportacaoRemessa"));
                aplica.SQL().SetText(
                    QStringLiteral("BEGIN VELDA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA(:p_sequencial_romaneio); END;"));
                aplica.ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(romaneio);
                aplica.ExecSQL();
                B_Detalhes->SetEnabled(true);
            }
            NotaRetornoEditavel(false);
        }
        // 8.
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        B_importar->SetCaption(kDesfazer);
        B_Detalhes->SetEnabled(false);
        NotaRetornoEditavel(false);
        // Takes back the stored file and the staged lines. The bare throw below passes the
        // original exception on, and the Itens guard rereads the grid as it leaves.
        if (db.InTransaction()) db.Rollback();
        ListaEmEdicao();
        throw;
    }
    // The file and its inconsistencies are kept: the clerk is told once they are committed, so that no
    // other clerk's save waits for this box.
    if (inconsistente)
        ui::MessageDlg(QStringLiteral("O Arquivo possui inconsistências. Por favor, verifique! "),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    // Read again after the commit. A mandatory inconsistency withholds the success message, so the
    // clerk does not get it after the warning above.
    AbreInconsistencias();
    if (Q_InconsistenciasObrigatorias->IsEmpty())
        ui::MessageDlg(QStringLiteral("Arquivo Importado com Sucesso! "), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(ui::Component&) {
    if (!B_Detalhes->Enabled()) return;
    auto* f = new TF_Faturamento_Detalhe_Romaneio_Remessa(this);
    // Frees the dialog also when opening its query or showing it throws.
    struct Libera {
        ui::Form* f;
        ~Libera() { f->Free(); }
    } libera{f};
    // The lots are loaded for this list before the dialog is shown, since ShowModal returns only
    // when it closes.
    f->Q_Item_Pedido_Lote->Close();
    f->Q_Item_Pedido_Lote->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    f->Q_Item_Pedido_Lote->Open();
    f->ShowModal();
}
