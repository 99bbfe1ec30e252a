// The invoicing screen's " Expedição " tab: one approved order of the chosen company, found by its
// number, whose shipped quantity and weight are keyed item by item (each cell reaches the database when
// posted), concluded with "&Concluir Expedição" (F5) or opened for change in the order detail.

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

namespace {

using faturamento::Numero;
using faturamento::Texto;

// Rows whose background is this grey are the odd rows.
constexpr ui::TColor kLinhaImpar = ui::RGB(244, 244, 244);

// The style sheet is built on the first call and kept in a static, because CriaAbaExpedicao gives
// its address to the view and it has to outlive that call. ContentOdd must stay the same grey as
// kLinhaImpar: viewPedidoExpedicaoCustomDrawCell tells odd rows from even ones by comparing the
// brush with that constant, so changing one alone would give the shipped cells of odd rows the
// shade meant for even ones.
ui::GridStyles& EstiloExpedicao() {
    static ui::GridStyles estilo = [] {
        ui::GridStyles e = ui::GridStyles::WindowsStandard();
        e.ContentEven = Qt::white;
        e.ContentOdd = QColor(244, 244, 244);
        return e;
    }();
    return estilo;
}

// The sold quantity in units and the sold weight, by the item's unit type.
#define QTDE_UND_PEDIDO \
    "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE ELSE I.QUANTIDADE / NULLIF(PR.PESO_LIQUIDO, 0) END"
#define QTDE_PESO_PEDIDO "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * PR.PESO_LIQUIDO ELSE I.QUANTIDADE END"

// The order is looked up by number and company together, so an order of another company comes back
// as not found. EXPEDIDO is the order's own mark, with null read as 0, while QUANTIA_ITENS and
// COUNT_EXPEDIDO count its items and those already marked; btnLocalizaPedidosClick needs all three
// to tell a fully concluded order from one reopened by a later change. The client join is an inner
// one, so an order without a matching client is not returned.
const char* const kSqlPedido = R"SQL(SELECT 0 SELECIONA, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,
       P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA, P.CODIGO_CLIENTE,
       SUBSTR(VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,
       P.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO,
       NVL(P.EXPEDIDO, 0) EXPEDIDO,
       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,
       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO
  FROM VELDA_VEN.PEDIDO P
  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// The order's items shipped by this tab ('B'); the shipped values start from the sold ones while
// nothing was keyed.
const char* const kSqlItemPedido = "SELECT X.*, X.QUANTIDADE_PESO QUANTIDADE_QUILOS,\n"
                                   "       NVL(X.QUANTIDADE_PESO_BRUTO, X.QUANTIDADE_PESO) QUANTIDADE_QUILOS_BRUTO\n"
                                   "  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA,\n"
                                   "       I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,\n"
                                   "       I.TIPO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_PESO,\n"
                                   "       " QTDE_UND_PEDIDO " QUANTIDADE_UND_PEDIDO,\n"
                                   "       " QTDE_PESO_PEDIDO " QUANTIDADE_PESO_PEDIDO,\n"
                                   "       CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN " QTDE_UND_PEDIDO
                                   "\n            ELSE I.QUANTIDADE_EXPEDIDO END QUANTIDADE_EXPEDIDO,\n"
                                   "       CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN " QTDE_PESO_PEDIDO
                                   "\n            ELSE I.QUANTIDADE_PESO END QUANTIDADE_PESO,\n"
                                   "       I.QUANTIDADE_PESO_BRUTO, I.QUANTIDADE_FATURAR, I.NUMERO_LOTE_PRODUTO,\n"
                                   "       ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2) VALOR_TOTAL_ITEM, I.EXPEDIDO\n"
                                   "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
                                   "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                   "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                   "  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP\n"
                                   "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                   "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                   " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                                   "   AND I.MODO_EMBARQUE = 'B'\n"
                                   "   AND P.SITUACAO = 'A') X\n"
                                   " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO";

}  // namespace

// Has to run before the tab's controls are built, since they bind to the two data sources created
// here. The unique_ptr members own the objects; the plain pointers set beside them are for use
// only and must not be deleted. The item query is not linked to the order query by any property:
// Q_PedidoAfterScroll reloads it by hand.
void TF_Faturamento::CriaConsultasExpedicao() {
    q_pedido_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pedido"));
    Q_Pedido = q_pedido_.get();
    Q_Pedido->SQL().SetText(QString::fromUtf8(kSqlPedido));
    Q_Pedido->SetCachedUpdates(true);
    // Opening Q_Pedido places it on its row and fires this event, so the items are already loaded
    // when btnLocalizaPedidosClick starts its checks.
    Q_Pedido->AfterScroll = [this](data::Dataset& d) { Q_PedidoAfterScroll(d); };
    ds_pedido_ = std::make_unique<data::DataSource>(Q_Pedido, QStringLiteral("DS_Pedido"));
    DS_Pedido = ds_pedido_.get();

    q_item_pedido_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido = q_item_pedido_.get();
    Q_Item_Pedido->SQL().SetText(QString::fromUtf8(kSqlItemPedido));
    // With cached updates a Post stays in memory until ApplyUpdates runs the modify statement
    // below, which Q_Item_PedidoAfterPost does for each post. Without that call the typed values
    // would be lost when the query is closed.
    Q_Item_Pedido->SetCachedUpdates(true);
    upd_item_pedido_ = std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Item_Pedido"));
    Upd_Item_Pedido = upd_item_pedido_.get();
    // The quantity to invoice follows the shipped quantity; a change reopens the item's expedition.
    Upd_Item_Pedido->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_PEDIDO\n"
        "   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
        "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,\n"
        "       NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, EXPEDIDO = 0\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    // Only a modify statement is given, so the query has nothing to run for an inserted or deleted
    // row; the grid must keep both operations turned off. The :OLD_ parameter carries the key as
    // it was read, the others the edited values.
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    Q_Item_Pedido->AfterOpen = [this](data::Dataset& d) { Q_Item_PedidoAfterOpen(d); };
    // BeforePost can refuse the row by aborting, and then AfterPost, which writes and commits,
    // does not run.
    Q_Item_Pedido->BeforePost = [this](data::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](data::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    ds_item_pedido_ = std::make_unique<data::DataSource>(Q_Item_Pedido, QStringLiteral("DS_Item_Pedido"));
    DS_Item_Pedido = ds_item_pedido_.get();
}

void TF_Faturamento::CriaAbaExpedicao() {
    CriaConsultasExpedicao();
    auto* topo = new ui::Panel(this, QStringLiteral("pnlPedidoExpedicao"), tbsExpedicao);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(96);
    topo->SetBevelOuter(ui::bvNone);
    topo->SetCaption(QString());

    auto* rotulo = new ui::Label(this, QStringLiteral("lblPedidoExpedicao"), topo);
    rotulo->SetCaption(QStringLiteral("&Pedido"));
    rotulo->SetBounds(12, 16, 50, 16);
    edtPedidoExpedicao = new ui::Edit(this, QStringLiteral("edtPedidoExpedicao"), topo);
    edtPedidoExpedicao->SetBounds(64, 12, 120, 24);
    rotulo->SetFocusControl(edtPedidoExpedicao);
    edtPedidoExpedicao->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) {
        // Plain Enter only; with Shift, Ctrl or Alt held the key is left alone. The key is cleared
        // before the search because a refused search leaves by an abort and would skip anything
        // placed after it.
        if (key == ui::VK_RETURN && shift == 0) {
            key = 0;
            btnLocalizaPedidosClick(s);
        }
    };
    btnLocalizaPedidos = new ui::SpeedButton(this, QStringLiteral("btnLocalizaPedidos"), topo);
    btnLocalizaPedidos->SetCaption(QStringLiteral("..."));
    btnLocalizaPedidos->SetHint(QStringLiteral("Localizar Pedido"));
    btnLocalizaPedidos->SetBounds(186, 12, 26, 24);
    btnLocalizaPedidos->OnClick = [this](ui::Component& s) { btnLocalizaPedidosClick(s); };
    btnEditarPedido = new ui::Button(this, QStringLiteral("btnEditarPedido"), topo);
    btnEditarPedido->SetCaption(QStringLiteral("&Editar Pedido"));
    btnEditarPedido->SetBounds(222, 10, 110, 28);
    btnEditarPedido->OnClick = [this](ui::Component& s) { btnEditarPedidoClick(s); };
    btnConcluirExpedicao = new ui::Button(this, QStringLiteral("btnConcluirExpedicao"), topo);
    btnConcluirExpedicao->SetCaption(QStringLiteral("&Concluir Expedição"));
    btnConcluirExpedicao->SetHint(QStringLiteral("Concluir Expedição (F5)"));
    btnConcluirExpedicao->SetBounds(340, 10, 140, 28);
    btnConcluirExpedicao->OnClick = [this](ui::Component& s) { btnConcluirExpedicaoClick(s); };

    // The order's header: date, category, client and sales agent.
    auto cabecalho = [this, topo](const QString& nome, const QString& titulo, const QString& campo, int left, int top,
                                  int largura) {
        // The caption label takes "lbl" in front of the name given to the bound text, so the two
        // components never share a name under the same owner.
        auto* l = new ui::Label(this, QStringLiteral("lbl") + nome, topo);
        l->SetCaption(titulo);
        l->SetBounds(left, top, 96, 16);
        auto* t = new ui::DBText(this, nome, topo);
        t->Bind(DS_Pedido, campo);
        t->SetBounds(left + 98, top, largura, 16);
        t->SetFontStyle(ui::fsBold);
        return t;
    };
    lblDataPedido = cabecalho(QStringLiteral("lblDataPedido"), QStringLiteral("Data:"), QStringLiteral("DATA_EMISSAO"),
                              12, 48, 120);
    lblCategoriaPedido = cabecalho(QStringLiteral("lblCategoriaPedido"), QStringLiteral("Categoria:"),
                                   QStringLiteral("DESCRICAO_CATEGORIA"), 230, 48, 260);
    lblClientePedido = cabecalho(QStringLiteral("lblClientePedido"), QStringLiteral("Cliente:"),
                                 QStringLiteral("NOME_CLIENTE"), 12, 70, 380);
    lblRepresentantePedido = cabecalho(QStringLiteral("lblRepresentantePedido"), QStringLiteral("Representante:"),
                                       QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"), 500, 70, 300);

    grdPedidoExpedicao = new ui::cxGrid(this, QStringLiteral("grdPedidoExpedicao"), tbsExpedicao);
    grdPedidoExpedicao->SetAlign(ui::alClient);
    viewPedidoExpedicao = new ui::GridBandedTableView(this, QStringLiteral("viewPedidoExpedicao"));
    auto& view = *viewPedidoExpedicao;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    view.OptionsView.Footer = true;
    view.Styles.StyleSheet = &EstiloExpedicao();
    const int produto = view.AddBand(QStringLiteral("Produto"));
    const int pedido = view.AddBand(QStringLiteral("Pedido"));
    const int expedido = view.AddBand(QStringLiteral("Expedido"));
    // Every column starts read-only, and the two shipped ones are opened for typing further down,
    // so a column added here cannot be edited unless it is added to that loop. The field name must
    // be one that kSqlItemPedido returns, and the band number one that AddBand gave.
    auto coluna = [&view](const QString& nome, const QString& campo, const QString& titulo, int banda, int largura) {
        ui::GridColumn* c = view.CreateColumn(nome);
        c->DataBinding.FieldName = campo;
        c->Caption = titulo;
        c->Position.BandIndex = banda;
        c->Width = largura;
        c->Options.Editing = false;
        return c;
    };
    coluna(QStringLiteral("viewPedidoExpedicaoCODIGO_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
           QStringLiteral("Código"), produto, 70);
    coluna(QStringLiteral("viewPedidoExpedicaoDESCRICAO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
           QStringLiteral("Descrição"), produto, 280);
    coluna(QStringLiteral("viewPedidoExpedicaoCODIGO_UNIDADE_PESO"), QStringLiteral("CODIGO_UNIDADE_PESO"),
           QStringLiteral("Un."), produto, 40);
    ui::GridColumn* qtdePedido = coluna(QStringLiteral("viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO"),
                                        QStringLiteral("QUANTIDADE_UND_PEDIDO"), QStringLiteral("Quantidade"), pedido, 90);
    ui::GridColumn* pesoPedido = coluna(QStringLiteral("viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO"),
                                        QStringLiteral("QUANTIDADE_PESO_PEDIDO"), QStringLiteral("Peso"), pedido, 90);
    ui::GridColumn* qtdeExpedida = coluna(QStringLiteral("viewPedidoExpedicaoQUANTIDADE_EXPEDIDO"),
                                          QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), expedido, 90);
    ui::GridColumn* pesoExpedido = coluna(QStringLiteral("viewPedidoExpedicaoPESO_EXPEDIDO"),
                                          QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), expedido, 90);
    // Only the two shipped columns are keyed; each change is posted at once.
    for (ui::GridColumn* c : {qtdeExpedida, pesoExpedido}) {
        c->Options.Editing = true;
        // One changed cell sets off the whole chain: Post, the checks in BeforePost, then the
        // write and commit in AfterPost. Typing 12 over 10 in the shipped quantity therefore
        // stores 12 without leaving the row. The state test skips the Post when the row is not
        // being edited.
        c->Properties.OnEditValueChanged = [this](ui::GridColumnCore*) {
            if (Q_Item_Pedido->State() == data::dsEdit) Q_Item_Pedido->Post();
        };
    }
    // The footer shows quantities without decimals although the cells, formatted in
    // Q_Item_PedidoAfterOpen, show two, so a total of 12.50 appears rounded. Weights keep three
    // decimals in both places.
    view.DataController.Summary.AddFooterItem(qtdePedido, ui::skSum, QStringLiteral("###,###,##0"));
    view.DataController.Summary.AddFooterItem(pesoPedido, ui::skSum, QStringLiteral("###,###,##0.000"));
    view.DataController.Summary.AddFooterItem(qtdeExpedida, ui::skSum, QStringLiteral("###,###,##0"));
    view.DataController.Summary.AddFooterItem(pesoExpedido, ui::skSum, QStringLiteral("###,###,##0.000"));
    view.OnCustomDrawCell = [this](ui::GridTableView& v, ui::GridTableView::CustomDrawArgs& a) {
        viewPedidoExpedicaoCustomDrawCell(v, a);
    };
    view.DataController.SetDataSource(DS_Item_Pedido);
    grdPedidoExpedicao->Levels()->Add(QStringLiteral("grdPedidoExpedicaoLevel1"))->SetGridView(viewPedidoExpedicao);
}

// Paints only the two editable columns, so the clerk sees where to type. The brush arrives with
// the row's own colour: the odd grey (244, 244, 244) becomes the stronger yellow (255, 255, 179),
// and any other background becomes the lighter (255, 255, 213). The font colour is set as well, so
// the text stays readable on yellow whatever colour it had before. A cell without a column gives
// an empty field name and is left as it is.
void TF_Faturamento::viewPedidoExpedicaoCustomDrawCell(ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
    const QString campo = a.ViewInfo.Column ? a.ViewInfo.Column->FieldName() : QString();
    if (campo != QLatin1String("QUANTIDADE_EXPEDIDO") && campo != QLatin1String("QUANTIDADE_PESO")) return;
    a.Canvas.Brush.Color = a.Canvas.Brush.Color == kLinhaImpar ? ui::RGB(255, 255, 179) : ui::RGB(255, 255, 213);
    a.Canvas.Font.Color = ui::clWindowText;
}

// ---- Datasets ------------------------------------------------------------------------------------------

void TF_Faturamento::Q_PedidoAfterScroll(data::Dataset& ds) {
    // The items of the previous order are closed first, so the new key takes effect on a fresh
    // Open and rows of two orders are never mixed.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(ds.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q_Item_Pedido->Open();
}

void TF_Faturamento::Q_Item_PedidoAfterOpen(data::Dataset& ds) {
    // The formats are applied after every open, when the fields exist. FieldByName is used, so
    // each name listed here must remain a column of kSqlItemPedido. Units show two decimals and
    // weights three; this changes the display only, not the stored value.
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_UND_PEDIDO"})
        ds.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    for (const char* campo : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO",
                              "QUANTIDADE_PESO_PEDIDO"})
        ds.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral(",0.000"));
}

void TF_Faturamento::FocaQuantidadeExpedida() {
    if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
    viewPedidoExpedicao->Controller.SetFocusedColumn(
        viewPedidoExpedicao->GetColumnByFieldName(QStringLiteral("QUANTIDADE_EXPEDIDO")));
}

// The last check before a typed cell is written. Each refusal shows its message, puts the focus
// back on the offending column and ends with an abort, which stops the Post and leaves the row in
// edit for correction. The abort has to come last, since nothing after it runs.
void TF_Faturamento::Q_Item_PedidoBeforePost(data::Dataset& ds) {
    auto recusa = [this](const QString& texto, const QString& coluna) {
        ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (grdPedidoExpedicao->CanFocus()) grdPedidoExpedicao->SetFocus();
        viewPedidoExpedicao->Controller.SetFocusedColumn(viewPedidoExpedicao->GetColumnByFieldName(coluna));
        rtl::Abort();
    };
    // The quantity is required: null is refused along with negatives, and zero is accepted.
    data::Field* quantidade = ds.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"));
    if (quantidade->IsNull() || quantidade->AsFloat() < 0)
        recusa(QStringLiteral("A \"quantidade\" não pode ser menor que zero!"), QStringLiteral("QUANTIDADE_EXPEDIDO"));
    // The weight may be null, unlike the quantity; only a negative value is refused.
    data::Field* peso = ds.FieldByName(QStringLiteral("QUANTIDADE_PESO"));
    if (!peso->IsNull() && peso->AsFloat() < 0)
        recusa(QStringLiteral("O \"peso\" não pode ser menor zero!"), QStringLiteral("QUANTIDADE_PESO"));
}

// Runs only for a row that passed Q_Item_PedidoBeforePost. The modify statement also sets the
// item's EXPEDIDO to 0, so after any change the order has to be concluded again.
void TF_Faturamento::Q_Item_PedidoAfterPost(data::Dataset&) {
    // Each edited cell reaches the database the moment it is posted.
    Q_Item_Pedido->ApplyUpdates();
    Data_Base().CommitAtOnce({Q_Item_Pedido});
}

// ---- Handlers ------------------------------------------------------------------------------------------

void TF_Faturamento::LimpaPedidoExpedicao() {
    // Closing both queries is what marks the tab as empty: btnConcluirExpedicaoClick and
    // btnEditarPedidoClick look at Q_Pedido's Active state. The items go first, as they depend on
    // the order.
    Q_Item_Pedido->Close();
    Q_Pedido->Close();
}

void TF_Faturamento::btnLocalizaPedidosClick(ui::Component&) {
    // Each refusal empties the tab, returns the focus to the number and aborts, so the code after
    // a call to it does not run. An empty text skips the message; that is used when the clerk has
    // just answered No and needs no second box.
    auto recusa = [this](const QString& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
        if (!texto.isEmpty()) ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
        LimpaPedidoExpedicao();
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
        rtl::Abort();
    };
    const QString numero = edtPedidoExpedicao->Text().trimmed();
    if (numero.isEmpty()) recusa(QStringLiteral("Informe o número do pedido!"));

    LimpaPedidoExpedicao();
    // A number that is not one fails in the conversion, as the application reports it.
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(rtl::StrToFloat(numero));
    Q_Pedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaCombo());
    // Opening the order also loads its items through AfterScroll, before the status is known. That
    // is why the refusals below clear the tab again instead of only showing a message.
    Q_Pedido->Open();
    if (Q_Pedido->IsEmpty()) recusa(QStringLiteral("Pedido não encontrado!"));

    const QString situacao = Texto(*Q_Pedido, QStringLiteral("SITUACAO"));
    // An approved order ('A') is the only kind let through. The order already marked as shipped
    // gets its own branch so that an invoiced one ('F') can be told apart by its message and a
    // concluded one can be questioned first.
    if (Numero(*Q_Pedido, QStringLiteral("EXPEDIDO")) == 1) {
        if (situacao == QLatin1String("F"))
            recusa(QStringLiteral("Pedido já faturado. Nenhuma alteração será permitida."));
        if (situacao != QLatin1String("A")) recusa(QStringLiteral("Pedido deve estar com situação \"Aprovado\"."));
        // The question appears only when each item is still marked. With 5 items and 5 marked the
        // clerk must confirm; if one was changed later, only 4 are marked and the order opens
        // without asking, as it is already under change.
        if (Numero(*Q_Pedido, QStringLiteral("QUANTIA_ITENS")) == Numero(*Q_Pedido, QStringLiteral("COUNT_EXPEDIDO")) &&
            ui::MessageDlg(QStringLiteral("Pedido já foi expedido. Deseja alterar os dados de expedição?"),
                           ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            recusa(QString());
    } else if (situacao != QLatin1String("A")) {
        recusa(QStringLiteral("Pedido deve estar com situação \"Aprovado\"."));
    }
    FocaQuantidadeExpedida();
}

void TF_Faturamento::btnConcluirExpedicaoClick(ui::Component&) {
    // Nothing loaded, or a search that found nothing, makes the button and its shortcut do
    // nothing, without a message.
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    if (ui::MessageDlg(QStringLiteral("Deseja concluir a expedição do pedido?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // A cell still being keyed is posted (and written) first.
    if (Q_Item_Pedido->State() == data::dsEdit) Q_Item_Pedido->Post();
    data::Database& banco = Data_Base();
    try {
        // The items are marked by order key alone, so the statement covers the order's items as a
        // whole, not just the row in focus.
        data::Query itens(&banco, QStringLiteral("Q_ConcluiExpedicao"));
        itens.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        itens.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        itens.ExecSQL();
        // The shipped-orders list asks for the order's own flag: an order with every item shipped is
        // shipped, so the concluded order can be gathered into a loading list.
        data::Query pedido(&banco, QStringLiteral("Q_ConcluiPedido"));
        // Must run after the items' update in the same transaction, because its NOT EXISTS reads
        // the marks just set. One item still at 0 or null would leave the order's own flag
        // unchanged.
        pedido.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.PEDIDO P SET P.EXPEDIDO = 1\n"
            " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I\n"
            "                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.EXPEDIDO, 0) = 0)"));
        pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        pedido.ExecSQL();
        // Committed here, also inside a transaction someone left open.
        banco.Commit();
    } catch (...) {
        // Both updates are undone together, and the error goes on to the caller. The lines below
        // are then skipped, so the order stays loaded and can be concluded again.
        banco.Rollback();
        throw;
    }
    // The panel depends on the control of the invoicing date, so it is refreshed only when that
    // control is on, and after the commit, when the new state can be read.
    if (FparametroControleDataFaturamento == 1) {
        AtualizaControleDataFaturamento();
        AtualizaPainel();
    }
    LimpaPedidoExpedicao();
    edtPedidoExpedicao->SetText(QString());
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}

void TF_Faturamento::btnEditarPedidoClick(ui::Component& sender) {
    // The number typed but not yet searched is searched first, with its refusals.
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) btnLocalizaPedidosClick(sender);
    // These values are copied out before the order screens open, because the search at the end
    // closes Q_Pedido and the hidden list needs them as parameters. A refused search just above
    // aborts, so a row is present here.
    const QVariant codigoEmpresa = Q_Pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    const QVariant sequencial = Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // The time of day is dropped; the date serves as both ends of the list's date range and in the
    // equality filter put into its SQL.
    const QVariant emissao =
        QVariant(Q_Pedido->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date());

    // 1. The order list, hidden, narrowed to the one order.
    TF_DigitacaoPedido* lista = nullptr;
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;
    // The global form pointers may already belong to screens the user has open. They are kept here
    // and put back afterwards, so those screens go on working once the temporary ones are gone.
    TF_DigitacaoPedido* listaAnterior = F_DigitacaoPedido;
    TF_DigitacaoPedidoDetalhe* detalheAnterior = F_DigitacaoPedidoDetalhe;
    // Serves both the normal and the failing exit. A global is restored only if it still points at
    // the form made here. The detail is freed before the list because it is bound to the list's
    // data source, and the null tests cover a failure while either form was being created.
    auto libera = [&] {
        if (F_DigitacaoPedidoDetalhe == detalhe) F_DigitacaoPedidoDetalhe = detalheAnterior;
        if (F_DigitacaoPedido == lista) F_DigitacaoPedido = listaAnterior;
        if (detalhe) detalhe->Free();
        if (lista) lista->Free();
    };
    try {
        lista = CriaForm<TF_DigitacaoPedido>(this);
        F_DigitacaoPedido = lista;
        lista->origem = QStringLiteral("CA");
        data::Query* Q = lista->MainTable;
        Q->Close();
        // The marks in the list's SQL are replaced by real conditions while the query is closed.
        // This has to come before the parameters are set, since :DATA and :SEQUENCIAL_PEDIDO are
        // brought in by these texts.
        SubstituiTextoSQL(*Q, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
        SubstituiTextoSQL(*Q, QStringLiteral("/*FILTRO_PEDIDO*/"),
                          QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
        for (const char* zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            Q->ParamByName(QLatin1String(zero))->SetAsInteger(0);
        Q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigoEmpresa);
        Q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencial);
        Q->ParamByName(QStringLiteral("DATA"))->SetValue(emissao);
        Q->ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(emissao);
        Q->Open();
        // 2. The order detail on the list's order, in edit.
        detalhe = CriaForm<TF_DigitacaoPedidoDetalhe>(this);
        F_DigitacaoPedidoDetalhe = detalhe;
        detalhe->LigaPedido(lista->DS_MainTable);
        detalhe->MainTable = Q;
        if (!Q->Active()) Q->Open();
        // The row is put in edit before the modal screen appears, so it opens ready for changes.
        // The list and the detail share this one query, and the filters above leave it on the
        // single order chosen.
        Q->Edit();
        detalhe->FEdicaoDoRomaneio = true;
        detalhe->ShowModal();
    } catch (...) {
        libera();
        throw;
    }
    // 3.
    libera();
    // The order is searched again by the number in the box, since the detail may have changed its
    // items, quantities or status. The usual checks apply, so an order that is no longer approved
    // is refused and cleared from the tab.
    btnLocalizaPedidosClick(sender);
}
