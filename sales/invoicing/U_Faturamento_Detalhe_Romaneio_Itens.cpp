// "Pedidos Sem Leitor": the items shipped without reader, each row written to the order item at once,
// an increase of an order's value checked against the client's credit and per-order or per-day limit,
// and the client's credit position in "Situação do Cliente".

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

using faturamento::Numero;
using faturamento::Texto;

namespace {

// The closing value of an item (I item, PR product), rounded to cents: weight items and unit items
// of a "KG" product by their weight, other unit items by their shipped quantity; the ordered quantity
// stands in while nothing was shipped.
QString ValorFechamento(const QString& i, const QString& pr) {
    // This returns SQL text, not a number, so the two aliases must exist in the query that embeds
    // it. NULL and 0 both count as nothing shipped or weighed. For 10 units of a 'KG' product with
    // net weight 2.5 at 4.00, the value is 10 * 2.5 * 4.00 = 100.00 before weighing; once 24.8 is
    // recorded as weight it becomes 99.20. Rounding happens per item, so a SUM of this expression
    // adds up whole cents.
    return QStringLiteral(
               "ROUND(CASE WHEN %1.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(%2.CODIGO_UNIDADE_PESO, %2.CODIGO_UNIDADE_MEDIDA) = 'KG' "
               "THEN DECODE(NVL(%1.QUANTIDADE_PESO, 0), 0, %1.QUANTIDADE * NVL(%2.PESO_LIQUIDO, 0), %1.QUANTIDADE_PESO) "
               "WHEN %1.TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(NVL(%1.QUANTIDADE_EXPEDIDO, 0), 0, %1.QUANTIDADE, "
               "%1.QUANTIDADE_EXPEDIDO) "
               "ELSE DECODE(NVL(%1.QUANTIDADE_PESO, 0), 0, %1.QUANTIDADE, %1.QUANTIDADE_PESO) END * NVL(%1.VALOR_UNITARIO, 0), 2)")
        .arg(i, pr);
}

// The rows of the grid: items without reader, and for warehouse expedition the other items too.
QString Ramo(const QString& i, const QString& p, const QString& r) {
    // NVL on MODO_EMBARQUE puts items without a mode in the second group, where a plain <> 'B'
    // would drop them because NULL compares as unknown. That group enters when the order's
    // LOCAL_EXPEDICAO is 'A' or the romaneio's is 'M' or 'A'. The outer parentheses matter, since
    // the text is joined to other conditions with AND.
    return QStringLiteral("(%1.MODO_EMBARQUE = 'B' OR (NVL(%1.MODO_EMBARQUE, ' ') <> 'B' AND (NVL(%2.LOCAL_EXPEDICAO, ' ') = 'A' "
                          "OR NVL(%3.LOCAL_EXPEDICAO, ' ') IN ('M', 'A'))))")
        .arg(i, p, r);
}

// Kept as UTF-8 bytes because of the accented letter, so it has to go through fromUtf8 where it is
// shown.
constexpr const char* kAdvertencia = ".:: Advertência ::.";

// Shows the warning and then leaves by exception through Abort, so nothing after a call runs.
// Called from the BeforePost handler, it stops the Post before the row reaches AfterPost, where it
// would be saved.
[[noreturn]] void RecusaLimite(const QString& texto) {
    ui::MessageDlgCaption(QString::fromUtf8(kAdvertencia), texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

}  // namespace

// Builds the queries and data sources of the item page. CriaPaginaItens binds its controls to
// these sources, so this must run first. The handlers capture this and look up the other queries
// through the members when they fire, so nothing may be opened before the whole method has
// finished.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultasItens() {
    Q_Item_Pedido = NovaConsulta(QStringLiteral("Q_Item_Pedido"));
    const QString valor = ValorFechamento(QStringLiteral("I"), QStringLiteral("PR"));
    // A sum over the list's rows of the same branch as the row (without reader, or the others).
    const auto somaDoRamo = [](const QString& expressao) {
        return QStringLiteral(
                   "(SELECT SUM(%1) FROM VELDA_VEN.ITEM_PEDIDO I2 JOIN VELDA_VEN.PRODUTO PR2 ON PR2.SEQUENCIAL_PRODUTO = "
                   "I2.SEQUENCIAL_PRODUTO JOIN VELDA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO "
                   "WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P2.SITUACAO = 'A' AND %2 "
                   "AND DECODE(I2.MODO_EMBARQUE, 'B', 1, 0) = DECODE(I.MODO_EMBARQUE, 'B', 1, 0))")
            .arg(expressao, Ramo(QStringLiteral("I2"), QStringLiteral("P2"), QStringLiteral("R")));
    };
    // VALOR_TOTAL_PEDIDO_FECHAMENTO sums the whole order, including items the grid does not list,
    // because the per-order limit applies to the order. VALOR_TOTAL and the two kilo sums instead
    // cover the listed rows of one group across the romaneio. The totals are repeated on each row,
    // so they can be read from whichever row is current. Only orders with SITUACAO 'A' are listed.
    Q_Item_Pedido->SQL().SetText(
        QStringLiteral(
            "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.CODIGO_CLIENTE, P.CODIGO_EMPRESA, "
            "P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.VENDA_EXPORTACAO_INDIRETA, NVL(CP.TOLERANCIA, 0) TOLERANCIA, "
            "NVL(CP.BLOQUEIO_POR_LIMITE, 0) BLOQUEIO_POR_LIMITE, I.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO, "
            "PR.CODIGO_PRODUTO, PR.DESCRICAO, NVL(PR.PESO_LIQUIDO, 0) PESO_LIQUIDO, "
            "NVL(PR.INF_PESO_BRUTO_FECHA_ROMANEIO, 0) INF_PESO_BRUTO_FECHA_ROMANEIO, "
            "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.TIPO_UNIDADE_MEDIDA, "
            "I.QUANTIDADE, I.QUANTIDADE_ORIGINAL, NVL(I.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, "
            "I.QUANTIDADE_PESO_BRUTO, I.QUANTIDADE_FATURAR, I.VALOR_UNITARIO, I.EXPEDIDO, I.NUMERO_LOTE_PRODUTO, "
            "NVL(I.CANCELADO, 0) CANCELADO, I.ROTULO, I.MODO_EMBARQUE, C.CGC_MATRIZ, "
            "NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ, "
            "P.NUMERO_PEDIDO || ' - ' || C.RAZAO_SOCIAL DESCRICAO_PEDIDO, %1 VALOR_ITEM_PEDIDO_FECHAMENTO, "
            "(SELECT SUM(%2) FROM VELDA_VEN.ITEM_PEDIDO I2 JOIN VELDA_VEN.PRODUTO PR2 ON PR2.SEQUENCIAL_PRODUTO = "
            "I2.SEQUENCIAL_PRODUTO WHERE I2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL_PEDIDO_FECHAMENTO, "
            "%4 VALOR_TOTAL, %5 QUANTIDADE_QUILOS, %6 QUANTIDADE_QUILOS_BRUTO "
            "FROM VELDA_VEN.ROMANEIO R JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
            "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
            "LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
            "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
            "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A' AND %3 "
            "ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO")
            .arg(valor, ValorFechamento(QStringLiteral("I2"), QStringLiteral("PR2")),
                 Ramo(QStringLiteral("I"), QStringLiteral("P"), QStringLiteral("R")),
                 somaDoRamo(ValorFechamento(QStringLiteral("I2"), QStringLiteral("PR2"))),
                 somaDoRamo(QStringLiteral("I2.QUANTIDADE_PESO")), somaDoRamo(QStringLiteral("I2.QUANTIDADE_PESO_BRUTO"))));
    // The list atualizacoes_ owns the object; the member is a plain pointer into it and is valid
    // only as long as that entry stays.
    Upd_Item_Pedido = atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Item_Pedido"))).get();
    // The grid's query joins several tables and has computed columns, so saving needs its own
    // statement. Columns not named here, such as the closing values, can be changed in the row
    // without reaching the database. A NULL EXPEDIDO is stored as 1, while an explicit 0 stays 0.
    // The OLD_ prefix finds the record by the key it had when it was read.
    Upd_Item_Pedido->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO, "
        "QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, "
        "EXPEDIDO = NVL(:EXPEDIDO, 1), NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, CANCELADO = :CANCELADO, "
        "ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    // With cached updates a Post changes only the local row; the database is written when the
    // AfterPost handler calls ApplyUpdates.
    Q_Item_Pedido->SetCachedUpdates(true);
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    // Each opening of the list also reloads the footer totals, so AbreItens has no need to do it.
    Q_Item_Pedido->AfterOpen = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->SetDisplayFormat(QStringLiteral(",0.00"));
        for (const char* campo : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.000"));
        AtualizaTotalItens();
    };
    // The list holds existing order items only, so a row appended by the control is removed at
    // once.
    Q_Item_Pedido->AfterInsert = [](data::Dataset& d) { d.Delete(); };
    Q_Item_Pedido->AfterScroll = [this](data::Dataset& d) { Q_Item_PedidoAfterScroll(d); };
    // Keeps the item's and the order's value as they stood before the edit. The BeforePost handler
    // measures the increase against these two, and by then it has overwritten the fields
    // themselves. After a refused Post the row is still in edit, so the same starting values serve
    // the next attempt.
    Q_Item_Pedido->BeforeEdit = [this](data::Dataset& d) {
        valorItemAntes_ = Numero(d, QStringLiteral("VALOR_ITEM_PEDIDO_FECHAMENTO"));
        totalPedidoAntes_ = Numero(d, QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"));
    };
    Q_Item_Pedido->BeforePost = [this](data::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](data::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    DS_Item_Pedido = NovaFonte(Q_Item_Pedido, QStringLiteral("DS_Item_Pedido"));

    Q_TotalItem = NovaConsulta(QStringLiteral("Q_TotalItem"));
    // The footer shows what was really weighed or shipped: unlike the closing value it does not
    // fall back to the ordered quantity, so an item not yet shipped adds 0. It counts items with
    // mode 'B'. With no matching rows the sums are NULL and the footer stays blank.
    Q_TotalItem->SQL().SetText(QStringLiteral(
        "SELECT SUM(CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' "
        "THEN ROUND(NVL(I.QUANTIDADE_PESO, 0) * NVL(I.VALOR_UNITARIO, 0), 2) "
        "ELSE ROUND(NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(I.VALOR_UNITARIO, 0), 2) END) VALOR_TOTAL, "
        "SUM(I.QUANTIDADE_PESO) QUANTIDADE_QUILOS, SUM(I.QUANTIDADE_PESO_BRUTO) QUANTIDADE_QUILOS_BRUTO "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A' AND I.MODO_EMBARQUE = 'B'"));
    Q_TotalItem->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
    DS_TotalItem = NovaFonte(Q_TotalItem, QStringLiteral("DS_TotalItem"));

    // No SQL is set here because AbreCreditoCliente picks between two statements each time it
    // opens the query.
    Q_Credito_Cliente = NovaConsulta(QStringLiteral("Q_Credito_Cliente"));
    Q_Credito_Cliente->AfterOpen = [](data::Dataset& d) {
        // FindField is used rather than FieldByName, so a column absent from the chosen statement
        // is skipped instead of raising an error.
        for (const char* campo :
             {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL", "VALOR_DEBITO_FINANCEIRO",
              "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_TOTAL",
              "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO"})
            if (data::Field* f = d.FindField(QString::fromLatin1(campo)))
                f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
    DS_Credito_Cliente = NovaFonte(Q_Credito_Cliente, QStringLiteral("DS_Credito_Cliente"));

    Q_Pedidos_Dia = NovaConsulta(QStringLiteral("Q_Pedidos_Dia"));
    // Sums the client's other orders issued on the same calendar day; TRUNC drops the time of day.
    // The current order is left out because its value is added separately in UltrapassouLimiteDia.
    // Shipped items count by closing value, the rest by ordered quantity: 10 units of a 'KG'
    // product with net weight 2.5 at 4.00 count as 100.00. Orders in situation 'C' are excluded,
    // and NVL keeps those without a situation in the sum.
    Q_Pedidos_Dia->SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(ROUND(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN %1 "
        "WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' AND I.TIPO_UNIDADE_MEDIDA = 'U' "
        "THEN I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * NVL(I.VALOR_UNITARIO, 0) "
        "ELSE I.QUANTIDADE * NVL(I.VALOR_UNITARIO, 0) END, 2)), 0) VALOR_DIA "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO "
        "AND TRUNC(P.DATA_EMISSAO) = TRUNC(:DATA_EMISSAO) AND NVL(P.SITUACAO, ' ') <> 'C'")
                                     .arg(ValorFechamento(QStringLiteral("I"), QStringLiteral("PR"))));
}

// Builds the grid, its footer and the credit box in code. It needs the data sources from
// CriaConsultasItens, and TabPedidoSemLeitor and GroupBox4 must already exist as parents.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaItens() {
    data::DataSource* ds = DS_Item_Pedido;
    grdItens = new ui::cxGrid(this, QStringLiteral("grdItens"), TabPedidoSemLeitor);
    grdItens->SetAlign(ui::alClient);
    cxGridItens = new ui::GridTableView(this, QStringLiteral("cxGridItens"));
    auto& view = *cxGridItens;
    // Rows can be neither added nor deleted here; an item that does not ship is marked in the "Em
    // Falta" column instead.
    view.OptionsData.Deleting = false;
    view.OptionsData.Inserting = false;
    view.OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    };
    // Editable columns are the shipped quantity, the weight and the missing mark. Gross weight is
    // read-only because the BeforePost handler normally calculates it from the other two.
    const Coluna colunas[] = {
        {"DESCRICAO_PEDIDO", "Pedido", 200, false},
        {"CODIGO_PRODUTO", "Produto", 70, false},
        {"DESCRICAO", "Descrição", 240, false},
        {"CODIGO_UNIDADE_MEDIDA", "Und", 40, false},
        {"QUANTIDADE_EXPEDIDO", "Quantidade", 80, true},
        {"QUANTIDADE_PESO", "Peso", 80, true},
        {"QUANTIDADE_PESO_BRUTO", "Peso Bruto", 80, false},
        {"NUMERO_LOTE_PRODUTO", "Nr. Lote", 90, false},
        {"CANCELADO", "Em Falta", 60, true},
    };
    for (const Coluna& c : colunas) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("cxGridItens") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        // Titles hold accented letters and are decoded as UTF-8, while the field names are plain
        // ASCII and can go through fromLatin1.
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Options.Editing = c.editavel;
    }
    ui::GridColumn* emFalta = view.GetColumnByFieldName(QStringLiteral("CANCELADO"));
    emFalta->Properties.Kind = ui::GridColumnKind::CheckBox;
    // The checked value must stay 1: EmFaltaAlterado, the scroll handler and the update statement
    // all work with 1 for a missing item.
    emFalta->Properties.ValueChecked = 1;
    emFalta->Properties.ValueUnchecked = 0;
    // The tick must not post by itself, because EmFaltaAlterado first has to change the quantities
    // and the label and then posts everything as one change.
    emFalta->Properties.ImmediatePost = false;
    emFalta->Properties.OnEditValueChanged = [this](ui::GridColumnCore*) { EmFaltaAlterado(); };
    view.DataController.SetDataSource(ds);
    grdItens->Levels()->Add(QStringLiteral("grdItensLevel1"))->SetGridView(cxGridItens);

    auto* rodape = new ui::Panel(this, QStringLiteral("pnlTotalItens"), TabPedidoSemLeitor);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(30);
    rodape->SetCaption(QString());
    btnObterPeso = new ui::SpeedButton(this, QStringLiteral("btnObterPeso"), rodape);
    btnObterPeso->SetCaption(QStringLiteral("Obter Peso"));
    btnObterPeso->SetHint(QStringLiteral("Obter Peso Líquido da Pesagem Balanção informada"));
    btnObterPeso->SetBounds(6, 4, 90, 22);
    btnObterPeso->OnClick = [this](ui::Component& s) { btnObterPesoClick(s); };
    auto* l = new ui::Label(this, QStringLiteral("lblValorTotal"), rodape);
    l->SetCaption(QStringLiteral("Valor Total"));
    l->SetBounds(400, 8, 80, 15);
    DBTextValorTotal = new ui::DBText(this, QStringLiteral("DBTextValorTotal"), rodape);
    DBTextValorTotal->SetBounds(480, 8, 120, 15);
    DBTextValorTotal->Bind(DS_TotalItem, QStringLiteral("VALOR_TOTAL"));

    // The client's credit box.
    lblLimitePedido = new ui::Label(this, QStringLiteral("lblLimitePedido"), GroupBox4);
    lblLimitePedido->SetCaption(QStringLiteral("Limite p/ Pedido"));
    lblLimitePedido->SetBounds(8, 20, 150, 15);
    pnlCreditoCliente = new ui::Panel(this, QStringLiteral("pnlCreditoCliente"), GroupBox4);
    pnlCreditoCliente->SetBounds(8, 38, 150, 40);
    pnlCreditoCliente->SetCaption(QString());
    pnlCreditoRede = new ui::Panel(this, QStringLiteral("pnlCreditoRede"), GroupBox4);
    pnlCreditoRede->SetBounds(8, 38, 150, 40);
    pnlCreditoRede->SetCaption(QString());
    // One of the two stands in the box: the client's until an item of a network's store shows the network's.
    pnlCreditoRede->SetVisible(false);
    // Adds a caption and a bound value side by side. The label takes the value's name with "lbl"
    // in front, which keeps the two component names distinct as long as the names passed in are.
    auto valor = [this](const QString& nome, const QString& titulo, const QString& campo, ui::Control* pai, int y) {
        auto* r = new ui::Label(this, QStringLiteral("lbl") + nome, pai);
        r->SetCaption(titulo);
        r->SetBounds(4, y, 70, 15);
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(76, y, 70, 15);
        t->Bind(DS_Credito_Cliente, campo);
    };
    valor(QStringLiteral("DBTextLimitePedido"), QStringLiteral("Cliente"), QStringLiteral("VALOR_LIMITE_PEDIDO"),
          pnlCreditoCliente, 4);
    valor(QStringLiteral("DBTextLimitePedidoRede"), QStringLiteral("Rede"), QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"),
          pnlCreditoRede, 4);
    valor(QStringLiteral("DBTextCredito"), QStringLiteral("Crédito"), QStringLiteral("VALOR_CREDITO_TOTAL"), GroupBox4, 90);
    valor(QStringLiteral("DBTextDebito"), QStringLiteral("Débito"), QStringLiteral("VALOR_DEBITO_TOTAL"), GroupBox4, 110);
    // The box shows VALOR_DISPONIVEL_EXIBICAO, while the credit check compares with
    // VALOR_DISPONIVEL. The two come from separate columns, so a change to one formula in
    // AbreCreditoCliente does not carry over to the other.
    valor(QStringLiteral("DBTextDisponivel"), QStringLiteral("Disponível"), QStringLiteral("VALOR_DISPONIVEL_EXIBICAO"),
          GroupBox4, 130);
}

// Closing first is what makes the new romaneio number take effect and discards the old rows. An
// edit still open should be saved through PostaItemPendente beforehand.
void TF_Faturamento_Detalhe_Romaneio::AbreItens() {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_Item_Pedido->Open();
}

// Reads the totals from the database, so the result includes an edit only after it has been
// applied. That is why the AfterPost handler calls this after its commit.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens() {
    Q_TotalItem->Close();
    Q_TotalItem->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_TotalItem->Open();
}

// Does nothing unless a row is being edited. The Post runs the full limit check, and a refusal
// leaves here as an exception, so the caller does not carry on with an unsaved row.
void TF_Faturamento_Detalhe_Romaneio::PostaItemPendente() {
    if (detalhe::EmEdicao(Q_Item_Pedido)) Q_Item_Pedido->Post();
}

// Adapts the screen to the current row: which limit panel is shown and whether quantities may be
// typed. EmFaltaAlterado also calls it directly, because changing the mark does not move the
// cursor.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterScroll(data::Dataset& ds) {
    if (ds.IsEmpty()) return;
    ExibeLimitesCliente();
    // A missing item keeps its quantities locked. Otherwise the caption of btnEncerrar serves as
    // the state: "&Reabrir Romaneio" means the romaneio is closed and editing stays off. The text
    // here must match the caption exactly, ampersand included.
    if (Numero(ds, QStringLiteral("CANCELADO")) != 1)
        EdicaoQuantidades(btnEncerrar->Caption() != QLatin1String("&Reabrir Romaneio"));
    else
        EdicaoQuantidades(false);
}

void TF_Faturamento_Detalhe_Romaneio::EmFaltaAlterado() {
    data::Query& q = *Q_Item_Pedido;
    // Edit fires BeforeEdit, which stores the values the limit check compares with. If the row is
    // already being edited, those values are kept as they are.
    if (!detalhe::EmEdicao(&q)) q.Edit();
    const QVariant valor = q.FieldByName(QStringLiteral("CANCELADO"))->Value();
    if (valor.isValid() && !valor.isNull() && valor.toString() == QLatin1String("1")) {
        // Zeroing the quantities brings the item's new value to 0 in the BeforePost handler, so
        // the order's total normally falls and no limit is checked. The ordered quantity goes to 0
        // as well, because the closing value would otherwise fall back to it and still charge the
        // missing item.
        for (const char* campo : {"QUANTIDADE_FATURAR", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE"})
            q.FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
        q.FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(1);
        q.FieldByName(QStringLiteral("ROTULO"))->SetAsString(QStringLiteral("CANCELADO"));
    } else if (valor.isValid() && !valor.isNull()) {
        q.FieldByName(QStringLiteral("ROTULO"))->Clear();
        q.FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(0);
        q.FieldByName(QStringLiteral("QUANTIDADE_FATURAR"))->SetValue(q.FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->Value());
        // Marking the item had set the ordered quantity to 0, so it comes back from
        // QUANTIDADE_ORIGINAL, which the update statement never writes.
        q.FieldByName(QStringLiteral("QUANTIDADE"))->SetValue(q.FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->Value());
    } else {
        // Without a value there is nothing to save; the screen is only brought back in line with
        // the row.
        Q_Item_PedidoAfterScroll(q);
        return;
    }
    // If a limit refuses the Post, the exception skips the next line and the row remains in edit.
    q.Post();
    Q_Item_PedidoAfterScroll(q);
}

// Lets the database function work out the gross weight from the product, the net weight and the
// shipped quantity just entered. The result goes only into the row's field and is saved with the
// rest of the row, so this must run before the Post completes.
void TF_Faturamento_Detalhe_Romaneio::CalculaPesoBrutoItem() {
    data::Query& q = *Q_Item_Pedido;
    data::Query c(&Data_Base(), QStringLiteral("Q_PesoBrutoProduto"));
    c.SQL().SetText(QStringLiteral(
        "SELECT VELDA_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PESO, 0, :CAIXAS) PESO_BRUTO FROM DUAL"));
    c.ParamByName(QStringLiteral("PRODUTO"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    c.ParamByName(QStringLiteral("PESO"))->SetAsFloat(Numero(q, QStringLiteral("QUANTIDADE_PESO")));
    c.ParamByName(QStringLiteral("CAIXAS"))->SetAsFloat(Numero(q, QStringLiteral("QUANTIDADE_EXPEDIDO")));
    c.Open();
    q.FieldByName(QStringLiteral("QUANTIDADE_PESO_BRUTO"))->SetValue(c.FieldByName(QStringLiteral("PESO_BRUTO"))->Value());
}

// Sums the order again from the database, so changes made to its other items since the list was
// opened are counted. The row being edited enters with its stored value, which the BeforePost
// handler then replaces with the new one. Starting from the database also means that a second
// attempt after a refusal does not add the same change twice.
void TF_Faturamento_Detalhe_Romaneio::RecalculaTotalPedido() {
    data::Query& q = *Q_Item_Pedido;
    const QVariant total = faturamento::Valor(
        QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR "
                       "ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :VALOR")
            .arg(ValorFechamento(QStringLiteral("I"), QStringLiteral("PR"))),
        q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    q.FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->SetAsFloat(total.toDouble());
}

// Calculates the row's new values and decides whether it may be saved. With a stored order total
// of 500.00 and an item going from 100.00 to 120.00, the total is 500 + 120 - 100 = 520.00 and the
// increase 20.00, so the limits are checked. Going down to 80.00 gives -20.00 and the row is saved
// without a check. The steps depend on each other: the limit checks read the fields set before
// them.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost(data::Dataset& ds) {
    data::Query& q = *Q_Item_Pedido;
    // 1.
    if (!v_pedido_exportacao && Numero(q, QStringLiteral("INF_PESO_BRUTO_FECHA_ROMANEIO")) == 0) CalculaPesoBrutoItem();
    // 2.
    RecalculaTotalPedido();
    // 3.
    const bool porUnidade = Texto(q, QStringLiteral("TIPO_UNIDADE_MEDIDA")) == QLatin1String("U") &&
                            Texto(q, QStringLiteral("CODIGO_UNIDADE_MEDIDA")) != QLatin1String("KG");
    const double preco = Numero(q, QStringLiteral("VALOR_UNITARIO"));
    // Uses the same basis as the closing value in the SQL: shipped quantity for unit items not
    // sold by 'KG', weight for the rest. The two choices must stay in step, or the new value could
    // not be compared with the old one.
    const double novo = hostdb::decimal::mul(
        preco,
        Numero(q, porUnidade ? QStringLiteral("QUANTIDADE_EXPEDIDO") : QStringLiteral("QUANTIDADE_PESO")));
    // A product of 0 leaves the item's displayed closing value as it was; the order total below
    // still uses the 0.
    if (novo > 0)
        q.FieldByName(QStringLiteral("VALOR_ITEM_PEDIDO_FECHAMENTO"))->SetAsFloat(ArredondaDecimais(2, novo));
    // 4-5.
    const double total = hostdb::decimal::sub(
        hostdb::decimal::add(Numero(q, QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO")), novo),
        valorItemAntes_);
    // UltrapassouLimitePedido reads this field, so it has to be set before the checks.
    q.FieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))->SetAsFloat(total);
    // The new value is not rounded, while the stored one is. Rounding the difference keeps that
    // gap from looking like an increase: 3.333 at 1.99 gives 6.63267 against a stored 6.63, and
    // the 0.00267 left over becomes 0.00.
    const double aumento = ArredondaDecimais(2, hostdb::decimal::sub(total, totalPedidoAntes_));
    // 6.
    if (!(ds.State() == data::dsInsert || aumento > 0)) return;
    // 7.
    Q_Credito_Cliente->Close();
    // Read again so that the limit type is current. Closing the credit query just before has the
    // same purpose: the checks below find it closed and reopen it for this row's client.
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_Cliente->Open();
    const QString tipo = Q_Cliente->IsEmpty() ? QString() : Texto(*Q_Cliente, QStringLiteral("TIPO_LIMITE_PEDIDO"));
    if (tipo == QLatin1String("P")) lblLimitePedido->SetCaption(QStringLiteral("Limite p/ Pedido"));
    if (tipo == QLatin1String("D")) lblLimitePedido->SetCaption(QStringLiteral("Limite p/ Dia"));
    // 8.
    if (ExcedeuLimiteCredito(aumento))
        RecusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
    // 9.
    if (tipo != QLatin1String("D")) {
        // Types other than 'D', an empty one included, are checked per order. Only 'P' and 'D'
        // change the caption, so with another type the previous text stays.
        if (UltrapassouLimitePedido(aumento))
            RecusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
    } else if (UltrapassouLimiteDia(aumento)) {
        RecusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
    }
}

void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost(data::Dataset&) {
    // Each row is written at once, on its own.
    Q_Item_Pedido->ApplyUpdates();
    // The commit comes before the totals and the credit position are read, so both reflect a row
    // that is already saved.
    Data_Base().CommitAtOnce({Q_Item_Pedido});
    AtualizaTotalItens();
    // Must be cleared before the call below: with the flag still set, AbreCreditoCliente would
    // skip the history refresh and show the position from before this change.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AbreCreditoCliente();
}

// The block applies only when both the order's category and the client are set to block by limit;
// if either is not, the increase passes. An increase equal to the available credit is accepted,
// since only a larger one counts as exceeded.
bool TF_Faturamento_Detalhe_Romaneio::ExcedeuLimiteCredito(double aumento) {
    // Without the replicated history the figures are calculated live, so they are read again here.
    // With it, an open query is reused.
    if (!Q_Credito_Cliente->Active() || vUtilizaLimiteCreditoRpl.toInt() == 0) AbreCreditoCliente();
    const QVariant bloqueio = faturamento::Valor(
        QStringLiteral("SELECT NVL(BLOQUEIO_POR_LIMITE, 0) FROM VELDA_VEN.CATEGORIA_PEDIDO "
                       "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :VALOR"),
        Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    if (bloqueio.toInt() == 1 && Numero(*Q_Credito_Cliente, QStringLiteral("BLOQUEIO_LIMITE_CLIENTE")) == 1)
        return ComparaDecimais(2, aumento, Numero(*Q_Credito_Cliente, QStringLiteral("VALOR_DISPONIVEL"))) >
               0;
    return false;
}

namespace {

// Opens the credit query if needed and returns the client's own limit. Both callers take 0 or less
// as having no limit.
double LimitePedido(TF_Faturamento_Detalhe_Romaneio& tela) {
    try {
        if (!tela.Q_Credito_Cliente->Active()) tela.AbreCreditoCliente();
        return Numero(*tela.Q_Credito_Cliente, QStringLiteral("VALOR_LIMITE_PEDIDO"));
    } catch (const rtl::Exception&) {
        return 0;
    }
}

}  // namespace

// The increase is not needed here because the order total in the row already contains it. With a
// limit of 1000.00, a total of 1000.00 passes and 1000.01 is refused.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido(double) {
    const double limite = LimitePedido(*this);
    if (limite <= 0) return false;
    return ComparaDecimais(2, limite,
                           Numero(*Q_Item_Pedido, QStringLiteral("VALOR_TOTAL_PEDIDO_FECHAMENTO"))) < 0;
}

// The client's other orders of the issue day use up the limit first, and what remains must cover
// the rest. The day is the order's DATA_EMISSAO, not today.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(double aumento) {
    data::Query& q = *Q_Item_Pedido;
    Q_Pedidos_Dia->Close();
    Q_Pedidos_Dia->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Pedidos_Dia->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q_Pedidos_Dia->ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
    Q_Pedidos_Dia->Open();
    const double limite = LimitePedido(*this);
    if (limite <= 0) return false;
    // With a limit of 1000.00 and 700.00 in other orders of the day, 300.00 remains. The result is
    // negative when those orders already exceed the limit.
    const double saldo = hostdb::decimal::sub(limite, Numero(*Q_Pedidos_Dia, QStringLiteral("VALOR_DIA")));
    // A balance already used up refuses any increase, as a balance too small for it does.
    return ComparaDecimais(2, saldo,
                           hostdb::decimal::add(Numero(q, QStringLiteral("VALOR_TOTAL")), aumento)) < 0;
}

// Loads the credit position for the client and category of the current item. With no current item,
// or a client code not found in CLIENTE, it returns with the query closed and the credit box stays
// empty.
void TF_Faturamento_Detalhe_Romaneio::AbreCreditoCliente() {
    Q_Credito_Cliente->Close();
    data::Query& item = *Q_Item_Pedido;
    if (!item.Active() || item.IsEmpty()) return;
    const QVariant cliente = item.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    if (faturamento::Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :VALOR"), cliente)
            .toInt() == 0)
        return;
    // Columns shared by both statements; the text ends with a comma because more columns follow
    // it. VALOR_LIMITE_PEDIDO_REDE comes from the client whose CGC equals this client's
    // CGC_MATRIZ, and is 0 when there is none.
    const QString comuns = QStringLiteral(
        "UPPER(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL, C.UF, "
        "C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO, NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE, "
        "NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO, NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELDA_FIN.CLIENTE M "
        "WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE, ");
    // The category's tolerance is a percentage, so 5 becomes 0.05. An order without a category has
    // a tolerance of 0.
    const QString tolerancia = QStringLiteral(
        "NVL((SELECT TOLERANCIA FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
        ":SEQUENCIAL_CATEGORIA_PEDIDO), 0) / 100");
    QString sql;
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    if (replicado) {
        // The flag limits the refresh to one round until the next saved row resets it, so
        // reopening the query in between reads the history without calling the procedure again.
        if (!vExecutouAtualizacaoLimiteCredCliente && !cliente.toString().trimmed().isEmpty()) {
            // Each refresh stands on its own: committed after success, rolled back after a failure.
            for (int tentativa = 0; tentativa < 3; ++tentativa) {
                data::Database& banco = Data_Base();
                // If a transaction is already open, the refresh joins it and leaves commit and
                // rollback to whoever started it.
                const bool propria = !banco.InTransaction();
                if (propria) banco.StartTransaction();
                data::Query p(&banco, QStringLiteral("Q_AtualizaHistorico"));
                p.SQL().SetText(QStringLiteral(
                    "BEGIN VELDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(P_CODIGO_CLIENTE => :P_CODIGO_CLIENTE, "
                    "P_EMPRESA_LOCAL => :P_EMPRESA_LOCAL, P_ATUALIZOU => :P_ATUALIZOU); END;"));
                p.ParamByName(QStringLiteral("P_CODIGO_CLIENTE"))->SetValue(cliente);
                p.ParamByName(QStringLiteral("P_EMPRESA_LOCAL"))->SetValue(item.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
                // The parameter goes both ways so that the procedure's answer can be read back
                // after ExecSQL. It starts at 0, and only 1 counts as updated.
                p.ParamByName(QStringLiteral("P_ATUALIZOU"))->SetParamType(data::ptInputOutput);
                p.ParamByName(QStringLiteral("P_ATUALIZOU"))->SetAsInteger(0);
                bool atualizou = false;
                try {
                    p.ExecSQL();
                    atualizou = p.ParamByName(QStringLiteral("P_ATUALIZOU"))->AsInteger() == 1;
                    if (propria && banco.InTransaction()) banco.Commit();
                } catch (const rtl::Exception&) {
                    if (propria && banco.InTransaction()) banco.Rollback();
                    // The pause comes only after an error. A call that succeeds without reporting
                    // an update is repeated at once, up to the three attempts.
                    EsperaAtualizacaoCredito()(1000);
                }
                if (atualizou) break;
            }
            // Set even when no attempt succeeded, so the retries and their pauses are not repeated
            // on each opening. The query below then reads the latest history there is.
            vExecutouAtualizacaoLimiteCredCliente = true;
        }
        // Takes the newest history row by date and, for equal dates, the highest ID. The left join
        // keeps a client without history, with zeros. The current order's own value is taken out
        // of the debt: with credit 10000, tolerance 5%, debt 8000 and an order of 1500, the debt
        // shown is 6500 and the available amount is 10500 - 8000 + 1500 = 4000.
        sql = QStringLiteral(
                  "SELECT %1NVL(H.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL, NVL(H.VALOR_DEBITO_FINANCEIRO, 0) "
                  "VALOR_DEBITO_FINANCEIRO, NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES, "
                  "NVL(H.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DEBITO_PED_EXIBICAO, NVL(H.VALOR_CREDITO_TOTAL, 0) * %2 VALOR_TOLERANCIA_CTG, "
                  "NVL(H.VALOR_DEBITO_TOTAL, 0) - NVL((SELECT SUM(%3) FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR "
                  "ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) "
                  "VALOR_DEBITO_TOTAL, NVL(H.VALOR_CREDITO_TOTAL, 0) * (1 + %2) - NVL(H.VALOR_DEBITO_TOTAL, 0) + "
                  "NVL((SELECT SUM(%3) FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR "
                  "ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) "
                  "VALOR_DISPONIVEL, NVL(H.VALOR_CREDITO_TOTAL, 0) * (1 + %2) - NVL(H.VALOR_DEBITO_TOTAL, 0) + "
                  "NVL((SELECT SUM(%3) FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR "
                  "ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) "
                  "VALOR_DISPONIVEL_EXIBICAO FROM VELDA_FIN.CLIENTE C "
                  "LEFT JOIN VELDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
                  "LEFT JOIN VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL H ON H.ID_HISTORICO_LIMITE_CREDITO = "
                  "(SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO) FROM VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2 "
                  "WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO) "
                  "FROM VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3 WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE)) "
                  "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE")
                  .arg(comuns, tolerancia,
                       QStringLiteral("ROUND(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN %1 ELSE I.QUANTIDADE * "
                                      "NVL(I.VALOR_UNITARIO, 0) END, 2)")
                           .arg(ValorFechamento(QStringLiteral("I"), QStringLiteral("PR"))));
    } else {
        // The inner query calls the package functions and the outer one combines their results by
        // name. With credit 10000, tolerance 500, financial debt 3000 and pending orders 2000, the
        // available amount is 5500. The column names match those of the other statement, because
        // the bound controls and the checks read both alike.
        sql = QStringLiteral(
                  "SELECT X.*, X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_TOTAL, "
                  "X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO - "
                  "X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL, X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - "
                  "X.VALOR_DEBITO_FINANCEIRO - X.VALOR_DEBITO_PED_EXIBICAO VALOR_DISPONIVEL_EXIBICAO FROM (SELECT %1"
                  "VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL, "
                  "VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO, "
                  "VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES, "
                  "VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO, "
                  "VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) * %2 VALOR_TOLERANCIA_CTG "
                  "FROM VELDA_FIN.CLIENTE C LEFT JOIN VELDA_FIN.SITUACAO_CLIENTE S "
                  "ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
                  "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X")
                  .arg(comuns, tolerancia);
    }
    Q_Credito_Cliente->SQL().SetText(sql);
    Q_Credito_Cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    Q_Credito_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ->SetValue(item.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    // Only the replicated statement contains this parameter, so it is set only in that case.
    if (replicado)
        Q_Credito_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetAsFloat(Numero(item, QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Credito_Cliente->Open();
}

// A client with no CGC_MATRIZ, or one set to ignore the head office's limit, sees its own limit;
// the others see the network's. Both panels occupy the same place, so they are switched together
// and exactly one is visible.
void TF_Faturamento_Detalhe_Romaneio::ExibeLimitesCliente() {
    data::Query& q = *Q_Item_Pedido;
    const bool cliente = Texto(q, QStringLiteral("CGC_MATRIZ")).isEmpty() ||
                         Numero(q, QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ")) == 1;
    pnlCreditoCliente->SetVisible(cliente);
    pnlCreditoRede->SetVisible(!cliente);
}
