// "Transporte": what the list's transport documents need: cargo type, predominant product with its NCM
// and GTIN, the route's postal codes, and the toll vouchers.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioValePedagio.h"

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

namespace {

// Name of the column that holds the predominant product's code. The edit's binding, the search,
// the exit check and the defaults all use this one constant, so they stay on the same field.
const QString kCodigoProduto = QStringLiteral("CODIGO_PRODUTO");

// A field's exit refused: its message, the focus back, the silent abort.
[[noreturn]] void RecusaSaida(ui::Control& campo, const QString& texto) {
    // The message comes before the focus change, so the user has read why the value was refused by
    // the time the cursor is back in the field.
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    // The field may be unable to take focus, for instance when the check was called from code
    // while another page is showing. CanFocus is asked first so that the refusal still ends in the
    // abort below.
    if (campo.CanFocus()) campo.SetFocus();
    // Abort raises the silent exception, so control does not return to the caller and [[noreturn]]
    // holds. A caller must therefore do its clean-up, such as clearing a bad field, before it
    // calls this function.
    rtl::Abort();
}

// The digits of a product code as typed ("0123", "01.23").
QString Digitos(const QString& codigo) {
    // Other characters are dropped and the order is kept: "01.23" gives "0123". A code without
    // digits gives an empty string, which BuscaGTINProduto takes as "no GTIN to look for".
    QString r;
    for (QChar c : codigo)
        if (c.isDigit()) r += c;
    return r;
}

}  // namespace

// Builds the cargo type lookup and the voucher dataset with its events. It has to run before
// CriaPaginaTransporte, which hands DS_TipoCarga to the combo box and DS_CteValePedagio to the
// grid.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultasTransporte() {
    Q_TipoCarga = NovaConsulta(QStringLiteral("Q_TipoCarga"));
    // The combo box finds its key and text in this view by the column names "Código" and
    // "Descrição". Because of the SELECT *, a column renamed in the view breaks the lookup without
    // any change here.
    Q_TipoCarga->SQL().SetText(QStringLiteral("SELECT * FROM VELDA_FIS.V_TIPO_CARGA"));
    DS_TipoCarga = NovaFonte(Q_TipoCarga, QStringLiteral("DS_TipoCarga"));

    // Only the query is defined here; AbreValesPedagio supplies the list number and opens it. The
    // order by id keeps vouchers in the order their numbers were drawn.
    Q_CteValePedagio = NovaConsulta(QStringLiteral("Q_CteValePedagio"));
    Q_CteValePedagio->SQL().SetText(QStringLiteral(
        "SELECT ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, NUM_COMPROVANTE, RESPONSAVEL_CNPJ, "
        "VALOR, TIPO, COMBINACAO_VEICULAR FROM VELDA_FIS.ROMANEIO_VALE_PEDAGIO "
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY ID_ROMANEIO_VALE_PEDAGIO"));
    // atualizacoes_ owns the object and the member keeps a plain pointer to it. As the container
    // holds a unique_ptr, the object itself does not move when more entries are added, so the
    // pointer stays valid as long as the entry does.
    UPD_CteValePedagio =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_CteValePedagio"))).get();
    UPD_CteValePedagio->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, "
        "NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR) VALUES (:ID_ROMANEIO_VALE_PEDAGIO, "
        ":SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, :VALOR, :TIPO, :COMBINACAO_VEICULAR)"));
    // The row is found by OLD_ID_ROMANEIO_VALE_PEDAGIO, the key as it was read, because the
    // statement also writes the key column. A column added to the select must be added here and to
    // the insert too, or its edits are not stored.
    UPD_CteValePedagio->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIS.ROMANEIO_VALE_PEDAGIO SET ID_ROMANEIO_VALE_PEDAGIO = :ID_ROMANEIO_VALE_PEDAGIO, "
        "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ, NUM_COMPROVANTE = :NUM_COMPROVANTE, "
        "RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ, VALOR = :VALOR, TIPO = :TIPO, COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR "
        "WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    UPD_CteValePedagio->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.ROMANEIO_VALE_PEDAGIO WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    // With cached updates a post or delete changes only the local rows. The three statements above
    // reach the database when ApplyUpdates runs, which the handlers below do right after each post
    // and delete.
    Q_CteValePedagio->SetCachedUpdates(true);
    Q_CteValePedagio->SetUpdateObject(UPD_CteValePedagio);
    // Masks and number format are set again after every open, so they also hold after
    // AbreValesPedagio has closed and reopened the query.
    Q_CteValePedagio->AfterOpen = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("FORNECEDOR_CNPJ"))->SetEditMask(MASK_CNPJ);
        d.FieldByName(QStringLiteral("RESPONSAVEL_CNPJ"))->SetEditMask(MASK_CNPJ);
        d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
    // A new voucher gets its list number and its key as soon as the row is started, not when it is
    // posted. The dialog therefore works on a row that already belongs to this list, and a
    // cancelled insert can leave a gap in the keys.
    Q_CteValePedagio->OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
        d.FieldByName(QStringLiteral("ID_ROMANEIO_VALE_PEDAGIO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_ROMANEIO_VALE_PEDAGIO")));
    };
    // Four columns must be filled, and text of blanks only counts as empty. The test is for
    // blankness, not amount: a VALOR of 0 reads as "0" and passes. TIPO and COMBINACAO_VEICULAR
    // are not checked here.
    Q_CteValePedagio->BeforePost = [](data::Dataset& d) {
        for (const char* campo : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
            if (d.FieldByName(QString::fromLatin1(campo))->AsString().trimmed().isEmpty())
                faturamento::Recusa(QStringLiteral("Todos os campos são de preenchimento obrigatório"), ui::mtError);
    };
    // Each voucher is written at once.
    auto grava = [this](data::Dataset&) {
        // ApplyUpdates has to come before the commit: it sends the cached row to the database, and
        // until then there is nothing of this voucher to commit.
        Q_CteValePedagio->ApplyUpdates();
        Data_Base().CommitAtOnce({Q_CteValePedagio});
    };
    // The same handler serves posts and deletes, since both leave one pending change in the cache.
    Q_CteValePedagio->AfterPost = grava;
    Q_CteValePedagio->AfterDelete = grava;
    DS_CteValePedagio = NovaFonte(Q_CteValePedagio, QStringLiteral("DS_CteValePedagio"));
}

// Builds the three inner pages and fills the first two. The freight payment page is only created
// here; CriaPaginaPagamentoFrete puts its controls on tbsPagamentoFrete and so must run after this
// method.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaTransporte() {
    // Without the invoicing screen there is no list to bind to. The controls are then still
    // created, but the fields and the combo box stay unbound.
    data::DataSource* ds = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    pgcTransporte = new ui::PageControl(this, QStringLiteral("pgcTransporte"), tbsTransporte);
    pgcTransporte->SetAlign(ui::alClient);
    TBS_ProdPredominante = new ui::TabSheet(this, QStringLiteral("TBS_ProdPredominante"), pgcTransporte);
    TBS_ProdPredominante->SetCaption(QStringLiteral("Produto Predominante"));
    tbsValePedagio = new ui::TabSheet(this, QStringLiteral("tbsValePedagio"), pgcTransporte);
    tbsValePedagio->SetCaption(QStringLiteral("Vale Pedágio"));
    tbsPagamentoFrete = new ui::TabSheet(this, QStringLiteral("tbsPagamentoFrete"), pgcTransporte);
    tbsPagamentoFrete->SetCaption(QStringLiteral("Pagamento Frete"));

    // The helpers below capture this pointer by value, so whatever they create lands on the
    // predominant product page.
    ui::Control* pagina = TBS_ProdPredominante;
    // Labels are 130 wide unless told otherwise. The pointer is returned because two of them,
    // LBL_NCM and LBL_GTIN, are rewritten later; the fixed captions ignore it.
    auto rotulo = [this, pagina](const QString& nome, const QString& texto, int x, int y, int w = 130) {
        auto* l = new ui::Label(this, nome, pagina);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto edit = [this, ds, pagina](const QString& nome, const QString& campo, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome, pagina);
        e->SetBounds(x, y, w, 21);
        if (ds) e->Bind(ds, campo);
        return e;
    };
    auto botao = [this, pagina](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, pagina);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 22, 21);
        return b;
    };
    rotulo(QStringLiteral("lblTipoCarga"), QStringLiteral("Tipo da Carga"), 8, 8);
    cmbTipoCarga = new ui::DBLookupComboBox(this, QStringLiteral("cmbTipoCarga"), pagina);
    cmbTipoCarga->SetBounds(8, 24, 300, 21);
    // Two sources meet in this control: the choices come from DS_TipoCarga, while the chosen key
    // is stored in the list's TIPO_CARGA. The choices are missing until Q_TipoCarga is open, which
    // PageControl1Change and PreencheDadosTransporte take care of.
    cmbTipoCarga->SetListSource(DS_TipoCarga);
    cmbTipoCarga->SetKeyField(QStringLiteral("Código"));
    cmbTipoCarga->SetListField(QStringLiteral("Descrição"));
    if (ds) cmbTipoCarga->Bind(ds, QStringLiteral("TIPO_CARGA"));
    rotulo(QStringLiteral("lblProdPredominante"), QStringLiteral("Produto Predominante"), 8, 52);
    DBEProdPredominante = edit(QStringLiteral("DBEProdPredominante"), kCodigoProduto, 8, 68, 80);
    B_ProdPredominante = botao(QStringLiteral("B_ProdPredominante"), 90, 68);
    // The description is not typed. DBEProdPredominanteExit writes it from the product table, so
    // the field is read-only, left out of the tab order and coloured like the form.
    DBEDescProduto = edit(QStringLiteral("DBEDescProduto"), QStringLiteral("DESC_PRODUTO"), 114, 68, 300);
    DBEDescProduto->SetReadOnly(true);
    DBEDescProduto->SetTabStop(false);
    DBEDescProduto->SetColor(ui::clBtnFace);
    rotulo(QStringLiteral("lblNCM"), QStringLiteral("Código NCM"), 8, 96, 80);
    // NCM and GTIN are plain labels, not bound to the list, so they do not follow the record on
    // their own. ExibeNCMGTIN fills them, and a product that is not found resets them.
    LBL_NCM = rotulo(QStringLiteral("LBL_NCM"), QStringLiteral("-"), 90, 96, 120);
    rotulo(QStringLiteral("lblGTIN"), QStringLiteral("GTIN"), 220, 96, 40);
    LBL_GTIN = rotulo(QStringLiteral("LBL_GTIN"), QString(), 262, 96, 150);
    rotulo(QStringLiteral("lblCEPInicial"), QStringLiteral("CEP Inicial"), 8, 120);
    DBE_CEPInicial = edit(QStringLiteral("DBE_CEPInicial"), QStringLiteral("CEP_INICIAL"), 8, 136, 90);
    B_CEPInicial = botao(QStringLiteral("B_CEPInicial"), 100, 136);
    rotulo(QStringLiteral("lblCEPFinal"), QStringLiteral("CEP Final"), 140, 120);
    DBE_CEPFinal = edit(QStringLiteral("DBE_CEPFinal"), QStringLiteral("CEP_FINAL"), 140, 136, 90);
    B_CEPFinal = botao(QStringLiteral("B_CEPFinal"), 232, 136);

    // Toll vouchers.
    auto* botoes = new ui::Panel(this, QStringLiteral("pnlBotoesValePedagio"), tbsValePedagio);
    botoes->SetAlign(ui::alRight);
    botoes->SetWidth(40);
    botoes->SetCaption(QString());
    auto botaoVale = [this, botoes](const QString& nome, const QString& texto, const QString& dica, int y) {
        auto* b = new ui::SpeedButton(this, nome, botoes);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetBounds(8, y, 24, 24);
        return b;
    };
    btnInserirValePedagio = botaoVale(QStringLiteral("btnInserirValePedagio"), QStringLiteral("+"),
                                      QStringLiteral("Inclui Vale Pedagio"), 8);
    btnAlterarValePedagio = botaoVale(QStringLiteral("btnAlterarValePedagio"), QStringLiteral("*"),
                                      QStringLiteral("Altera o Vale Pedagio"), 36);
    btnExcluirValePedagio = botaoVale(QStringLiteral("btnExcluirValePedagio"), QStringLiteral("-"),
                                      QStringLiteral("Exclui o Vale Pedagio"), 64);
    grdValePedagio = new ui::cxGrid(this, QStringLiteral("grdValePedagio"), tbsValePedagio);
    grdValePedagio->SetAlign(ui::alClient);
    grdValePedagioDBTableView = new ui::GridTableView(this, QStringLiteral("grdValePedagioDBTableView"));
    auto& view = *grdValePedagioDBTableView;
    // The grid only shows vouchers. Changes go through the dialog opened by the three buttons, so
    // the grid's own editing, inserting and deleting are off.
    view.OptionsData.Editing = false;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    view.OptionsView.Footer = true;
    // The first text is the column in Q_CteValePedagio, the second the heading. Headings carry
    // accents and are read as UTF-8 below, while the field names are plain ASCII.
    const std::pair<const char*, const char*> colunas[] = {{"FORNECEDOR_CNPJ", "CNPJ Fornecedor"},
                                                           {"NUM_COMPROVANTE", "Número Comprovante"},
                                                           {"RESPONSAVEL_CNPJ", "CNPJ Responsável pelo Pagamento"},
                                                           {"VALOR", "Valor Vale Pedágio"}};
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("grdValePedagio") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        col->Width = 180;
    }
    // The footer adds up VALOR over the vouchers shown: rows of 100.00 and 50.50 give 150.50. The
    // column is looked up by field name, so this must come after the loop that creates the
    // columns.
    view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QStringLiteral("VALOR")), ui::skSum,
                                              QStringLiteral("#,0.00"));
    view.DataController.SetDataSource(DS_CteValePedagio);
    grdValePedagio->Levels()->Add(QStringLiteral("grdValePedagioLevel1"))->SetGridView(grdValePedagioDBTableView);

    // Events are connected last, when every control they reach already exists.
    B_ProdPredominante->OnClick = [this](ui::Component& s) { B_ProdPredominanteClick(s); };
    DBEProdPredominante->OnExit = [this](ui::Component& s) { DBEProdPredominanteExit(s); };
    B_CEPInicial->OnClick = [this](ui::Component& s) { B_CEPInicialClick(s); };
    B_CEPFinal->OnClick = [this](ui::Component& s) { B_CEPFinalClick(s); };
    DBE_CEPInicial->OnExit = [this](ui::Component& s) { DBE_CEPInicialExit(s); };
    DBE_CEPFinal->OnExit = [this](ui::Component& s) { DBE_CEPFinalExit(s); };
    btnInserirValePedagio->OnClick = [this](ui::Component& s) { btnInserirValePedagioClick(s); };
    btnAlterarValePedagio->OnClick = [this](ui::Component& s) { btnAlterarValePedagioClick(s); };
    btnExcluirValePedagio->OnClick = [this](ui::Component& s) { btnExcluirValePedagioClick(s); };
    // A double click calls the same handler as the button, past the button itself. That is why the
    // handler checks Enabled on its own.
    view.OnDblClick = [this](ui::GridTableView&) { btnAlterarValePedagioClick(*btnAlterarValePedagio); };
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };
}

void TF_Faturamento_Detalhe_Romaneio::AbreValesPedagio() {
    // The query is closed before its parameter changes, so that Open runs it again for the current
    // list number instead of keeping the rows of the previous one.
    Q_CteValePedagio->Close();
    Q_CteValePedagio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_CteValePedagio->Open();
}

void TF_Faturamento_Detalhe_Romaneio::PageControl1Change(ui::Component&) {
    // The event fires for every page of the outer control; only the transport page needs any work.
    if (PageControl1->ActivePage() != tbsTransporte) return;
    // Entering the transport page starts at the product tab, whichever inner tab was showing
    // before. The cargo types are then read anew, so changes made to them in the meantime appear.
    pgcTransporte->SetActivePage(TBS_ProdPredominante);
    Q_TipoCarga->Close();
    Q_TipoCarga->Open();
}

// ---- NCM and GTIN of a product -------------------------------------------------------------------------

QString TF_Faturamento_Detalhe_Romaneio::BuscaNCMProduto(const QString& codigo) {
    data::Query q(&Data_Base(), QStringLiteral("Q_NCMProduto"));
    // The LEFT JOIN keeps a product without classification in the result, and NVL turns its
    // missing id into 0. Both that case and an unknown product then end in the same test below.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(P.ID_CLASSIFICACAO_FISCAL, 0) ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM FROM VELDA_VEN.PRODUTO P "
        "LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
        "WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(codigo.trimmed());
    q.Open();
    if (q.IsEmpty() || Numero(q, QStringLiteral("ID_CLASSIFICACAO_FISCAL")) <= 0) return QString();
    return Texto(q, QStringLiteral("CODIGO_NCM"));
}

// The product's GTIN, by preference: the bar code of its goods material; the company's lowest EAN of the
// product that lies in a range granted to the group, with the length of its standard; the company's
// lowest EAN of the material with that code. Internal-use codes ("UI") never count.
QString TF_Faturamento_Detalhe_Romaneio::BuscaGTINProduto(const QString& codigo, double empresa) {
    // The code is bound as a number, so punctuation has to go first: "01.23" becomes "0123" and is
    // searched as 123. Leading zeros make no difference here, unlike in BuscaNCMProduto, which
    // binds the trimmed text.
    const QString digitos = Digitos(codigo);
    if (digitos.isEmpty()) return QString();
    data::Query q(&Data_Base(), QStringLiteral("Q_GTINProduto"));
    // Nested NVLs give the order of preference: a later source counts only when the earlier MIN is
    // null. The range test compares text, so limits are padded to the code's length. With standard
    // 13 and a 7-digit contract the width is 13 - 7 = 6, and number 25 becomes 000025 after the
    // contract; a 9-digit contract leaves width 4. GREATEST and LEAST keep the width between 1 and
    // 6. Selecting from DUAL yields one row even when no source has a code.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL((SELECT MIN(TRIM(M.CODIGO_BARRA)) FROM VELDA_MAT.MATERIAL M "
        "              JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO "
        "             WHERE P.CODIGO_PRODUTO = :CODIGO AND M.TIPO_MATERIAL = 'M' "
        "               AND NVL(M.PADRAO_CODIGO_BARRA, ' ') <> 'UI' AND TRIM(M.CODIGO_BARRA) IS NOT NULL), "
        "       NVL((SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM VELDA_VEN.PRODUTO_EAN PE "
        "              JOIN VELDA_MAT.EAN_HOMOLOGADO EH ON EH.PADRAO_CODIGO_BARRA = PE.PADRAO "
        "             WHERE PE.CODIGO_EMPRESA = :EMPRESA AND PE.NATUREZA = 'P' AND PE.CODIGO = :CODIGO "
        "               AND NVL(PE.PADRAO, ' ') <> 'UI' "
        "               AND LENGTH(TRIM(PE.CODIGO_EAN)) = TO_NUMBER(PE.PADRAO) "
        "               AND TRIM(PE.CODIGO_EAN) BETWEEN "
        "                   EH.CONTRATO || LPAD(EH.NUMERO_INICIAL, "
        "                     GREATEST(1, LEAST(6, TO_NUMBER(PE.PADRAO) - LENGTH(EH.CONTRATO))), '0') "
        "               AND EH.CONTRATO || LPAD(EH.NUMERO_FINAL, "
        "                     GREATEST(1, LEAST(6, TO_NUMBER(PE.PADRAO) - LENGTH(EH.CONTRATO))), '0')), "
        "           (SELECT MIN(TRIM(PE.CODIGO_EAN)) FROM VELDA_VEN.PRODUTO_EAN PE "
        "             WHERE PE.CODIGO_EMPRESA = :EMPRESA AND PE.NATUREZA = 'M' AND PE.CODIGO = :CODIGO "
        "               AND NVL(PE.PADRAO, ' ') <> 'UI'))) GTIN FROM DUAL"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(digitos.toDouble());
    // The company limits only the two EAN searches. The goods material's bar code, which comes
    // first, is the same for every company.
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q.Open();
    return Texto(q, QStringLiteral("GTIN"));
}

void TF_Faturamento_Detalhe_Romaneio::ExibeNCMGTIN(const QString& codigo) {
    // Both labels are refreshed together from the same code, so they cannot show two different
    // products. A missing NCM is shown as "-".
    const QString ncm = BuscaNCMProduto(codigo);
    LBL_NCM->SetCaption(ncm.isEmpty() ? QStringLiteral("-") : ncm);
    // The invoicing screen's company; under "<Todas>" the list's own.
    const double empresa = F_Faturamento->empresa > 0 ? F_Faturamento->empresa
                                                      : Numero(Romaneio(), QStringLiteral("CODIGO_EMPRESA"));
    LBL_GTIN->SetCaption(BuscaGTINProduto(codigo, empresa));
}

// ---- Predominant product and route postal codes --------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick(ui::Component&) {
    if (DBEProdPredominante->CanFocus()) DBEProdPredominante->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" FROM VELDA_VEN.PRODUTO"),
                            1, codigo, QString(), pgWordSearch, 3, 2);
    // codigo starts out invalid and stays so if nothing is chosen. Leaving here, before
    // ListaEmEdicao, means that a cancelled search does not put the list into edit mode.
    if (!codigo.isValid() || codigo.isNull() || codigo.toString().isEmpty()) return;
    ListaEmEdicao();
    data::Query& r = Romaneio();
    // Setting the field from code does not fire the edit's exit event, hence the direct call at
    // the end of this method.
    r.FieldByName(kCodigoProduto)->SetValue(codigo);
    r.FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE"))
        ->SetValue(faturamento::Valor(
            QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :VALOR"), codigo));
    DBEProdPredominanteExit(*DBEProdPredominante);
}

// Checks the product code and completes the list from the product table: description, internal
// number and labels. It also serves the search and the defaults, which call it after setting the
// code.
void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(ui::Component&) {
    data::Query& r = Romaneio();
    // The code is read from the list's field, not from the text in the edit, so the check works
    // the same when the value was set by code.
    const QString codigo = Texto(r, kCodigoProduto).trimmed();
    if (codigo.isEmpty()) return;
    data::Query q(&Data_Base(), QStringLiteral("Q_ProdutoPredominante"));
    q.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_PRODUTO, DESCRICAO FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(codigo);
    q.Open();
    // The list must be in edit mode before either branch, as both write to its fields: one clears
    // them, the other fills them.
    ListaEmEdicao();
    // Clearing comes first because RecusaSaida does not return. Done after it, the unknown code
    // would stay in the list with the previous product's description and labels.
    if (q.IsEmpty()) {
        r.FieldByName(kCodigoProduto)->Clear();
        r.FieldByName(QStringLiteral("DESC_PRODUTO"))->Clear();
        LBL_NCM->SetCaption(QStringLiteral("-"));
        LBL_GTIN->SetCaption(QString());
        RecusaSaida(*DBEProdPredominante, QStringLiteral("Produto não encontrado. Por favor, verifique!"));
    }
    faturamento::Atribui(r.FieldByName(QStringLiteral("DESC_PRODUTO")), q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // The internal number is stored beside the code. It is taken from the row just read, so the
    // two refer to the same product also when the code was typed.
    faturamento::Atribui(r.FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE")),
                         q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    ExibeNCMGTIN(codigo);
}

// Shared by both postal code buttons: the control takes the focus and the column takes the value.
// The two arguments have to belong together, as in B_CEPInicialClick, where DBE_CEPInicial goes
// with CEP_INICIAL.
void TF_Faturamento_Detalhe_Romaneio::PesquisaCEP(ui::DBEdit& campo, const QString& coluna) {
    if (campo.CanFocus()) campo.SetFocus();
    QVariant cep;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT CEP \"CEP\", LOGRADOURO \"Logradouro\" FROM VELDA_FIN.CEP"), 1, cep,
                            QString(), pgWordSearch, 3, 1);
    // Nothing chosen leaves the list as it was, and not in edit mode on account of the search.
    if (!cep.isValid() || cep.isNull() || cep.toString().isEmpty()) return;
    ListaEmEdicao();
    Romaneio().FieldByName(coluna)->SetAsString(cep.toString());
    // Writing to the field from code does not trigger the exit event, so the check that typing
    // would get is called here.
    ConfereCEP(campo, coluna);
}

// Accepts a postal code only if it is in the CEP table; a blank one is allowed and costs no query.
// The comparison is with the trimmed text exactly as the field holds it.
void TF_Faturamento_Detalhe_Romaneio::ConfereCEP(ui::DBEdit& campo, const QString& coluna) {
    data::Query& r = Romaneio();
    const QString cep = Texto(r, coluna).trimmed();
    if (cep.isEmpty()) return;
    const QVariant existe =
        faturamento::Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CEP WHERE CEP = :VALOR"), cep);
    if (existe.toInt() > 0) return;
    // The list goes into edit mode only when there is something to clear; a valid code returns
    // above and changes nothing. The field is cleared before RecusaSaida because that call ends in
    // an abort.
    ListaEmEdicao();
    r.FieldByName(coluna)->Clear();
    RecusaSaida(campo, QStringLiteral("CEP Inexistente. Por Favor, verifique!"));
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick(ui::Component&) {
    PesquisaCEP(*DBE_CEPInicial, QStringLiteral("CEP_INICIAL"));
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick(ui::Component&) {
    PesquisaCEP(*DBE_CEPFinal, QStringLiteral("CEP_FINAL"));
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit(ui::Component&) {
    ConfereCEP(*DBE_CEPInicial, QStringLiteral("CEP_INICIAL"));
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit(ui::Component&) {
    ConfereCEP(*DBE_CEPFinal, QStringLiteral("CEP_FINAL"));
}

// The company's transport defaults, each only where the list has none.
void TF_Faturamento_Detalhe_Romaneio::PreencheDadosTransporte() {
    // Defaults are written into the list's fields, so this does nothing unless the list is already
    // being edited. It does not start an edit by itself.
    if (!RomaneioEmEdicao()) return;
    // The parameters are brought to the current list before they are read. If that leaves no open
    // row, there are no defaults to apply.
    F_Faturamento->ParametrosDoRomaneioAtual();
    data::Query& p = *F_Faturamento->Q_Parametros;
    if (!p.Active() || p.IsEmpty()) return;
    data::Query& r = Romaneio();
    // The combo box needs the cargo types open to show the default as text, and the user may not
    // have visited the transport page yet, where they are otherwise opened.
    if (!Q_TipoCarga->Active()) Q_TipoCarga->Open();
    if (Texto(r, QStringLiteral("TIPO_CARGA")).isEmpty())
        faturamento::Atribui(r.FieldByName(QStringLiteral("TIPO_CARGA")), p.FieldByName(QStringLiteral("TIPO_CARGA"))->Value());
    if (Texto(r, kCodigoProduto).isEmpty()) {
        // The parameters hold the product's internal number, while the list shows its code, so the
        // code is looked up first. Without a matching product the list's fields are left alone.
        const QVariant sequencial = p.FieldByName(QStringLiteral("SEQ_PRODUTO_PREDOMINANTE"))->Value();
        const QVariant codigo = faturamento::Valor(
            QStringLiteral("SELECT CODIGO_PRODUTO FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :VALOR"), sequencial);
        if (!codigo.isNull() && codigo.isValid()) {
            r.FieldByName(kCodigoProduto)->SetValue(codigo);
            r.FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE"))->SetValue(sequencial);
            // The exit check adds the description and refreshes the NCM and GTIN labels, as if the
            // user had typed the code.
            DBEProdPredominanteExit(*DBEProdPredominante);
        }
    }
    // Postal codes are filled in only when the company's parameter is exactly 1. The start comes
    // from the list's own PRODUTO_PREDOMINANTE_CEP field, the end from a customer of the list's
    // orders, which are sorted by loading order and then by order number. A code already present
    // is kept.
    if (Numero(p, QStringLiteral("PREENCHER_CEP_AUTOMATICAMENTE")) == 1) {
        if (Texto(r, QStringLiteral("CEP_INICIAL")).isEmpty())
            faturamento::Atribui(r.FieldByName(QStringLiteral("CEP_INICIAL")),
                                 r.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE_CEP"))->Value());
        if (Texto(r, QStringLiteral("CEP_FINAL")).isEmpty())
            faturamento::Atribui(
                r.FieldByName(QStringLiteral("CEP_FINAL")),
                faturamento::Valor(QStringLiteral("SELECT C.CEP FROM VELDA_VEN.PEDIDO P JOIN VELDA_FIN.CLIENTE C "
                                                  "ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_ROMANEIO = :VALOR "
                                                  "ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"),
                                   NumeroRomaneio()));
    }
}

// ---- Toll vouchers -------------------------------------------------------------------------------------

// The voucher dialog on the list's vouchers, freed afterwards; the list is read again.
void TF_Faturamento_Detalhe_Romaneio::DialogoValePedagio(
    const std::function<void(TF_Faturamento_Detalhe_RomaneioValePedagio&)>& acao) {
    // The dialog gets the data source rather than a copy of the data, so it works on the rows of
    // Q_CteValePedagio and its posts go through the events set in CriaConsultasTransporte.
    auto* f = new TF_Faturamento_Detalhe_RomaneioValePedagio(this, DS_CteValePedagio);
    // The destructor frees the dialog on every way out, also when acao ends in an exception such
    // as a refused post or a silent abort.
    struct Libera {
        ui::Form* f;
        ~Libera() { f->Free(); }
    } libera{f};
    acao(*f);
    // Reached only when acao returns normally; an exception skips it. The dialog still exists at
    // this point and is freed when the method ends.
    AbreValesPedagio();
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick(ui::Component&) {
    if (!btnInserirValePedagio->Enabled()) return;
    // A voucher is committed on its own with the list's number. Pending changes to the list are
    // therefore saved first, and the list is then put back into edit mode so the user can go on.
    if (RomaneioEmEdicao()) {
        Grava();
        ListaEmEdicao();
    }
    DialogoValePedagio([this](TF_Faturamento_Detalhe_RomaneioValePedagio& f) { f.NovoRegistro(Q_CteValePedagio); });
}

void TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick(ui::Component&) {
    // Enabled is tested because a double click in the grid also lands here. The query must be open
    // and hold a row, as there is otherwise no voucher to change.
    if (!btnAlterarValePedagio->Enabled() || !Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    DialogoValePedagio([this](TF_Faturamento_Detalhe_RomaneioValePedagio& f) { f.AlteraRegistro(Q_CteValePedagio); });
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick(ui::Component&) {
    // The same conditions as for a change: deleting also needs a current row.
    if (!btnExcluirValePedagio->Enabled() || !Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    DialogoValePedagio(
        [this](TF_Faturamento_Detalhe_RomaneioValePedagio& f) { f.ExcluiRegistro(Q_CteValePedagio, true, 0); });
}

// ---- Freight payments ----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CriaConsultasPagamentoFrete() {
    Q_PagamentoFrete = NovaConsulta(QStringLiteral("Q_PagamentoFrete"));
    // FANTASIA, DESC_PAGAMENTO and NOME_BANCO come from joined tables and are for display only.
    // The left joins keep a payment visible even without a matching payer, type or bank, as when
    // it is paid to a CNPJ and CODIGO_BANCO is empty.
    Q_PagamentoFrete->SQL().SetText(QStringLiteral(
        "SELECT PF.ID_ROMANEIO_PAGAMENTO_FRETE, PF.SEQUENCIAL_ROMANEIO, PF.ID_RESPONSAVEL_PAGAMENTO, PF.TIPO_PAGAMENTO, "
        "PF.VALOR_TOTAL_FRETE, PF.VALOR_CONTRATO, PF.VALOR_ADIANTAMENTO, PF.TRANSPORTE_ALTO_DESEMPENHO, "
        "PF.PERMITE_ANTECIPAR_ADIANTAMENTO, PF.ANTECIPACAO_PARCELA, PF.CODIGO_BANCO, PF.AGENCIA, PF.DIGITO_AGENCIA, "
        "PF.CNPJ_EPEF, PF.CHAVE_PIX, E.FANTASIA, TP.DESCRICAO DESC_PAGAMENTO, B.NOME NOME_BANCO "
        "FROM VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE PF LEFT JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = "
        "PF.ID_RESPONSAVEL_PAGAMENTO LEFT JOIN VELDA_FIS.V_TIPO_PAGAMENTO_FRETE TP ON TP.CODIGO = PF.TIPO_PAGAMENTO "
        "LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = PF.CODIGO_BANCO "
        "WHERE PF.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY PF.ID_ROMANEIO_PAGAMENTO_FRETE"));
    UPD_PagamentoFrete =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_PagamentoFrete"))).get();
    // Only columns of the payment table are written; the joined names are left out. NVL stores 0
    // for missing amounts and flags, and the text '0' for ANTECIPACAO_PARCELA, so these columns do
    // not receive nulls.
    UPD_PagamentoFrete->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
        "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, VALOR_CONTRATO, VALOR_ADIANTAMENTO, "
        "TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO, ANTECIPACAO_PARCELA, CODIGO_BANCO, AGENCIA, "
        "DIGITO_AGENCIA, CNPJ_EPEF, CHAVE_PIX) VALUES (:ID_ROMANEIO_PAGAMENTO_FRETE, :SEQUENCIAL_ROMANEIO, "
        ":ID_RESPONSAVEL_PAGAMENTO, :TIPO_PAGAMENTO, :VALOR_TOTAL_FRETE, NVL(:VALOR_CONTRATO, 0), "
        "NVL(:VALOR_ADIANTAMENTO, 0), NVL(:TRANSPORTE_ALTO_DESEMPENHO, 0), NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, 0), "
        "NVL(:ANTECIPACAO_PARCELA, '0'), :CODIGO_BANCO, :AGENCIA, :DIGITO_AGENCIA, :CNPJ_EPEF, :CHAVE_PIX)"));
    // Unlike the voucher update, this one leaves the key and the list number alone, so an edit
    // cannot move a payment to another list. Its NVL defaults match those of the insert and should
    // be changed together with them.
    UPD_PagamentoFrete->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE SET ID_RESPONSAVEL_PAGAMENTO = :ID_RESPONSAVEL_PAGAMENTO, "
        "TIPO_PAGAMENTO = :TIPO_PAGAMENTO, VALOR_TOTAL_FRETE = :VALOR_TOTAL_FRETE, VALOR_CONTRATO = NVL(:VALOR_CONTRATO, 0), "
        "VALOR_ADIANTAMENTO = NVL(:VALOR_ADIANTAMENTO, 0), TRANSPORTE_ALTO_DESEMPENHO = NVL(:TRANSPORTE_ALTO_DESEMPENHO, 0), "
        "PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, 0), ANTECIPACAO_PARCELA = "
        "NVL(:ANTECIPACAO_PARCELA, '0'), CODIGO_BANCO = :CODIGO_BANCO, AGENCIA = :AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA, "
        "CNPJ_EPEF = :CNPJ_EPEF, CHAVE_PIX = :CHAVE_PIX WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE"));
    UPD_PagamentoFrete->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE"));
    Q_PagamentoFrete->SetCachedUpdates(true);
    Q_PagamentoFrete->SetUpdateObject(UPD_PagamentoFrete);
    // Formats and the CNPJ mask are applied after every open, since the payments are reopened each
    // time the dialog closes.
    Q_PagamentoFrete->AfterOpen = [this](data::Dataset& d) {
        for (const char* campo : {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("CNPJ_EPEF"))->SetEditMask(MASK_CNPJ);
    };
    // The starting zeros match the NVL defaults of the insert, so the user sees what would be
    // stored. VALOR_TOTAL_FRETE is left blank on purpose of the check in BeforePost, which asks
    // for it.
    Q_PagamentoFrete->OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE")));
        d.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
        for (const char* campo : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                                  "PERMITE_ANTECIPAR_ADIANTAMENTO"})
            d.FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
        d.FieldByName(QStringLiteral("ANTECIPACAO_PARCELA"))->SetAsString(QStringLiteral("0"));
    };
    // The rules for a payment are tested one after the other, and their order decides which
    // message the user sees when several are broken.
    Q_PagamentoFrete->BeforePost = [](data::Dataset& d) {
        auto vazio = [&d](const char* campo) { return d.FieldByName(QString::fromLatin1(campo))->AsString().trimmed().isEmpty(); };
        auto recusa = [](const char* texto) { Recusa(QString::fromUtf8(texto), ui::mtError); };
        if (vazio("ID_RESPONSAVEL_PAGAMENTO")) recusa("É necessário informar o Responsável Pagamento. Por favor, verifique!");
        if (vazio("TIPO_PAGAMENTO")) recusa("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
        if (vazio("VALOR_TOTAL_FRETE")) recusa("É necessário informar o Valor Total do Frete. Por favor, verifique!");
        const bool banco = !vazio("CODIGO_BANCO"), agencia = !vazio("AGENCIA"), cnpj = !vazio("CNPJ_EPEF");
        const bool pix = !vazio("CHAVE_PIX");
        // At least one of bank, branch and CNPJ is required. A PIX key alone is not enough: with
        // only CHAVE_PIX filled, the payment is refused here.
        if (!banco && !agencia && !cnpj) recusa("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
        if (banco && agencia && cnpj)
            recusa("Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não "
                   "forem informados. ");
        // Without a PIX key, bank and branch are both needed unless a CNPJ is given. Bank filled,
        // branch, CNPJ and key blank: the first test passes and the second asks for the branch.
        if (!pix) {
            if (!banco && !cnpj) recusa("É obrigatório informar o Código do Banco. Por favor, verifique!");
            if (!agencia && !cnpj) recusa("É obrigatório informar a Agência. Por favor, verifique!");
        }
        // A CNPJ needs the PIX key with it, so one that got past the block above without a key is
        // stopped here.
        if (cnpj && !pix)
            recusa("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
        // Validity is tested only for a CNPJ that was filled in; payments by bank and branch leave
        // it blank.
        if (cnpj && !CNPJValido(d.FieldByName(QStringLiteral("CNPJ_EPEF"))->AsString()))
            recusa("CNPJ Inválido. Por favor, verifique!");
        if (vazio("VALOR_CONTRATO")) recusa("É necessário informar o Valor Contrato. Por favor, verifique!");
        // New payments start with VALOR_CONTRATO at 0, which reads as "0" and passes the blank
        // test. This comparison is what catches an amount the user never entered.
        if (d.FieldByName(QStringLiteral("VALOR_CONTRATO"))->AsFloat() <= 0)
            recusa("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
    };
    // Its components and installments go with a payment.
    Q_PagamentoFrete->BeforeDelete = [](data::Dataset& d) {
        // These rows refer to the payment by its id, so they are deleted first, while the current
        // row still supplies that id. The payment itself goes afterwards, when AfterDelete applies
        // the cached delete.
        for (const char* tabela : {"VELDA_FIS.ROM_COMPONENTES_PAG_FRETE", "VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO"}) {
            data::Query apaga(&Data_Base(), QStringLiteral("Q_ApagaPagamento"));
            // A table name cannot be a bind parameter, so it is inserted into the text; it comes
            // only from the two constants above. The id is bound as usual.
            apaga.SQL().SetText(QStringLiteral("DELETE FROM %1 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID")
                                    .arg(QLatin1String(tabela)));
            apaga.ParamByName(QStringLiteral("ID"))->SetAsFloat(Numero(d, QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE")));
            apaga.ExecSQL();
        }
    };
    auto grava = [this](data::Dataset&) {
        // As with the vouchers, the cached change is sent first and then committed, for this
        // dataset alone.
        Q_PagamentoFrete->ApplyUpdates();
        Data_Base().CommitAtOnce({Q_PagamentoFrete});
    };
    Q_PagamentoFrete->AfterPost = grava;
    Q_PagamentoFrete->AfterDelete = grava;
    DS_PagamentoFrete = NovaFonte(Q_PagamentoFrete, QStringLiteral("DS_PagamentoFrete"));
}

// Fills the page created by CriaPaginaTransporte with a button bar on the right and a read-only
// grid. Both that page and DS_PagamentoFrete must exist by now.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaPagamentoFrete() {
    PNL_PagFreteBotoes = new ui::Panel(this, QStringLiteral("PNL_PagFreteBotoes"), tbsPagamentoFrete);
    PNL_PagFreteBotoes->SetAlign(ui::alRight);
    PNL_PagFreteBotoes->SetWidth(40);
    PNL_PagFreteBotoes->SetCaption(QString());
    auto botao = [this](const QString& nome, const QString& texto, const QString& dica, int y) {
        auto* b = new ui::SpeedButton(this, nome, PNL_PagFreteBotoes);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetBounds(8, y, 24, 24);
        return b;
    };
    B_AddPagFrete = botao(QStringLiteral("B_AddPagFrete"), QStringLiteral("+"), QStringLiteral("Inclui Pagamento Frete"), 8);
    B_ModPagFrete = botao(QStringLiteral("B_ModPagFrete"), QStringLiteral("*"), QStringLiteral("Altera Pagamento Frete"), 36);
    B_ExcluiPagFrete =
        botao(QStringLiteral("B_ExcluiPagFrete"), QStringLiteral("-"), QStringLiteral("Exclui Pagamento Frete"), 64);
    CXG_PagamentoFrete = new ui::cxGrid(this, QStringLiteral("CXG_PagamentoFrete"), tbsPagamentoFrete);
    CXG_PagamentoFrete->SetAlign(ui::alClient);
    CXG_PagamentoFreteDBTableView = new ui::GridTableView(this, QStringLiteral("CXG_PagamentoFreteDBTableView"));
    auto& view = *CXG_PagamentoFreteDBTableView;
    // Payments are changed only through the dialog, so the grid allows no direct edits.
    view.OptionsData.Editing = false;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    // The first two columns show names from the joined tables instead of the stored ids. They are
    // not refreshed by a post, only when the query is read again.
    const std::pair<const char*, const char*> colunas[] = {
        {"FANTASIA", "Responsável Pagamento"}, {"DESC_PAGAMENTO", "Tipo Pagamento"}, {"VALOR_TOTAL_FRETE", "Valor Frete"}};
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("CXG_PagamentoFrete") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        col->Width = 220;
    }
    view.DataController.SetDataSource(DS_PagamentoFrete);
    CXG_PagamentoFrete->Levels()->Add(QStringLiteral("CXG_PagamentoFreteLevel1"))->SetGridView(CXG_PagamentoFreteDBTableView);
    B_AddPagFrete->OnClick = [this](ui::Component& s) { B_AddPagFreteClick(s); };
    B_ModPagFrete->OnClick = [this](ui::Component& s) { B_ModPagFreteClick(s); };
    B_ExcluiPagFrete->OnClick = [this](ui::Component& s) { B_ExcluiPagFreteClick(s); };
    // The double click bypasses the button, so B_ModPagFreteClick tests Enabled itself.
    view.OnDblClick = [this](ui::GridTableView&) { B_ModPagFreteClick(*B_ModPagFrete); };
}

// Reads the current list's payments and sets the buttons to match. Closing first makes the new
// list number take effect on Open.
void TF_Faturamento_Detalhe_Romaneio::AbrePagamentosFrete() {
    Q_PagamentoFrete->Close();
    Q_PagamentoFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_PagamentoFrete->Open();
    // Change and delete need a row to work on, so both follow whether the list has payments. The
    // insert button is not touched here.
    const bool comPagamento = !Q_PagamentoFrete->IsEmpty();
    B_ModPagFrete->SetEnabled(comPagamento);
    B_ExcluiPagFrete->SetEnabled(comPagamento);
}

// The payment dialog on the list's payments, freed afterwards; the payments are read again.
void TF_Faturamento_Detalhe_Romaneio::DialogoPagamentoFrete(
    const std::function<void(TF_Faturamento_Detalhe_RomaneioPagamentoFrete&)>& acao) {
    auto* f = new TF_Faturamento_Detalhe_RomaneioPagamentoFrete(this, DS_PagamentoFrete);
    // Freeing the dialog and rereading the payments both sit in the destructor, in that order, so
    // the dialog is gone before its data source is closed and reopened. The reread also brings in
    // the joined names and updates the buttons after a first insert or a last delete.
    struct Libera {
        TF_Faturamento_Detalhe_Romaneio* tela;
        ui::Form* f;
        ~Libera() {
            f->Free();
            tela->AbrePagamentosFrete();
        }
    } libera{this, f};
    acao(*f);
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(ui::Component&) {
    if (!B_AddPagFrete->Enabled()) return;
    // The payment is committed at once with the list's number, so a list being edited is saved
    // beforehand and then returned to edit mode.
    if (RomaneioEmEdicao()) {
        Grava();
        ListaEmEdicao();
    }
    DialogoPagamentoFrete([this](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& f) { f.NovoRegistro(Q_PagamentoFrete); });
}

void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(ui::Component&) {
    // A disabled button also blocks the double click in the grid, and an empty result leaves
    // nothing to open.
    if (!B_ModPagFrete->Enabled() || Q_PagamentoFrete->IsEmpty()) return;
    DialogoPagamentoFrete([this](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& f) { f.AlteraRegistro(Q_PagamentoFrete); });
}

void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(ui::Component&) {
    // Deleting through the dialog still runs the dataset's events, so the dependent rows are
    // removed in BeforeDelete and the commit follows in AfterDelete.
    if (!B_ExcluiPagFrete->Enabled() || Q_PagamentoFrete->IsEmpty()) return;
    DialogoPagamentoFrete(
        [this](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& f) { f.ExcluiRegistro(Q_PagamentoFrete, true, 0); });
}
