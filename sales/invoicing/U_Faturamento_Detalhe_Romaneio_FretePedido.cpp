// "Fretes por Pedido": each order's gross weight, share of the freight, extra expense, apportion flag
// and, with manual freight, the ICMS retained on the freight service of an interstate order
// (TPedidoFrete); with automatic freight the customer's freight and the apportion flag of each order.

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

using faturamento::Numero;
using faturamento::Texto;

namespace {

// One row per order of the list, with its gross weight (its items' gross weight) and whether it leaves
// the company's state.
const char* const kPedidos =
    "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, "
    "CP.DESCRICAO DESCRICAO_CATEGORIA, R.FRETE, P.ORDEM_CARREGAMENTO, P.VALOR_FRETE, P.VALOR_FRETE_PAGAR, NVL(P.RATEIO_FRETE, 1) RATEIO_FRETE, "
    "NVL(P.DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL, P.FRETE_VALOR_SERVICO_RETENCAO, P.FRETE_BASE_ICMS_RETENCAO, "
    "P.FRETE_ALIQUOTA_ICMS_RETENCAO, P.FRETE_VALOR_ICMS_RETENCAO, P.FRETE_CFOP_RETENCAO, "
    "NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, NVL(P.COBRAR_FRETE_VENDA, 0) HABILITA_FRETE_CLIENTE, "
    "NVL(R.VALOR_FRETE_TABELA, 0) TAXA_FRETE, "
    "(SELECT NVL(SUM(" FATURAMENTO_PESO_BRUTO_ITEM "), 0) "
    "   FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "   LEFT JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM "
    "  WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO, "
    "CASE WHEN NVL(C.UF, ' ') <> NVL(EM.UF, ' ') THEN 1 ELSE 0 END PEDIDO_INTERESTADUAL, "
    "CASE WHEN NVL(C.UF, ' ') <> NVL(EM.UF, ' ') THEN (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IF2 "
    "  WHERE IF2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) ELSE 0 END POSSUI_FORA_ESTADO "
    "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
    "JOIN VELDA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
    "LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
    "LEFT JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
    "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// One column of a per-order grid. The texts must outlive the call, which string literals do, and
// editavel is just the starting value: EdicaoFreteCliente later changes it for the customer's
// freight.
struct ColunaFrete {
    const char* campo;
    const char* titulo;
    bool editavel;
};

// The per-order columns of either grid; "Rateio Frete" a check box that posts at once, and footers
// summing the two freights and the gross weight.
void CriaColunasFrete(ui::GridTableView& view, const QString& prefixo, std::initializer_list<ColunaFrete> colunas) {
    // The list of columns has to include RATEIO_FRETE and the three fields summed in the footer,
    // because they are looked up afterwards and used without a test. Rows can be edited but not
    // added or removed, as they stand for existing orders.
    view.OptionsData.Deleting = false;
    view.OptionsData.Inserting = false;
    view.OptionsView.GroupByBox = false;
    view.OptionsView.Footer = true;
    for (const ColunaFrete& c : colunas) {
        // The prefix keeps the column names of the two grids apart, since both show nearly the
        // same fields.
        ui::GridColumn* col = view.CreateColumn(prefixo + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = QByteArray(c.campo) == "CLIENTE" ? 220 : 100;
        col->Options.Editing = c.editavel;
    }
    ui::GridColumn* rateio = view.GetColumnByFieldName(QStringLiteral("RATEIO_FRETE"));
    rateio->Properties.Kind = ui::GridColumnKind::CheckBox;
    // The values match what the query delivers, where an order without a flag reads as 1 and so
    // appears ticked.
    rateio->Properties.ValueChecked = 1;
    rateio->Properties.ValueUnchecked = 0;
    rateio->Properties.ImmediatePost = true;
    for (const char* campo : {"VALOR_FRETE", "PESO_BRUTO", "VALOR_FRETE_PAGAR"})
        view.DataController.Summary.AddFooterItem(view.GetColumnByFieldName(QString::fromLatin1(campo)), ui::skSum,
                                                  QStringLiteral(",0.00"));
}

}  // namespace

// ---- TPedidoFrete --------------------------------------------------------------------------------------

QVariant TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
    // The rate is a percentage: 12 on a base of 1500.55 gives 180.066, rounded to 180.07. The
    // caller fills base, rate, CFOP and order number beforehand.
    const double retido = ArredondaDecimais(2, FAliquota / 100 * FBase);
    // Without pGravar the method just returns the amount and the database is not touched.
    if (pGravar) {
        data::Query q(&Data_Base(), QStringLiteral("Q_RetencaoICMSFrete"));
        // BASE stands twice in the statement, so the retention base and the value of the freight
        // service are stored as the same amount.
        q.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.PEDIDO SET FRETE_BASE_ICMS_RETENCAO = :BASE, FRETE_ALIQUOTA_ICMS_RETENCAO = :ALIQUOTA, "
            "FRETE_VALOR_ICMS_RETENCAO = :VALOR, FRETE_CFOP_RETENCAO = :CFOP, FRETE_VALOR_SERVICO_RETENCAO = :BASE "
            "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        q.ParamByName(QStringLiteral("BASE"))->SetAsFloat(FBase);
        q.ParamByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(FAliquota);
        q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(retido);
        q.ParamByName(QStringLiteral("CFOP"))->SetAsFloat(FCFOP);
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSeqPedido);
        q.ExecSQL();
        // Outside any transaction of the screen: it stands at once.
        Data_Base().CommitAtOnce();
    }
    return retido;
}

// ---- The manual grid -----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CriaConsultasFretePedido() {
    // The order query goes in twice through %1, once for the rows and once for the totals, and the
    // cross join repeats the list's totals on every row. Any row can therefore answer questions
    // about the whole list, as DefineRetencaoICMSFrete and VisibilidadeColunasFrete expect.
    Q_PedidoFrete = NovaConsulta(QStringLiteral("Q_PedidoFrete"));
    // FRETE_PEDIDO charges at least the truck's capacity. With rate 0.10 and capacity 20000, a
    // list of 16000 costs 2000, and an order of 4000 bears 0.10 * 20000 / 16000 * 4000 = 500. If
    // the list weighs 25000, the order pays its own weight, 400. The order's extra expense is
    // added in both cases. A weightless order gets 0 and is tested first, which also keeps a list
    // without weight from dividing by zero.
    Q_PedidoFrete->SQL().SetText(
        QStringLiteral("SELECT O.*, T.PESO_BRUTO_TOTAL, T.DESPESA_ADICIONAL_TOTAL, T.TOTAL_FRETE_PAGAR, "
                       "T.COBRAR_FRETE_VENDA, T.POSSUI_PEDIDO_INTERESTADUAL, O.TAXA_FRETE * O.CAPACIDADE_CARGA "
                       "TOTAL_FRETE_ROMANEIO, "
                       "CASE WHEN O.PESO_BRUTO = 0 THEN 0 WHEN T.PESO_BRUTO_TOTAL > O.CAPACIDADE_CARGA "
                       "THEN ROUND(O.TAXA_FRETE * O.PESO_BRUTO + O.DESPESA_ADICIONAL, 2) "
                       "ELSE ROUND(ROUND(O.TAXA_FRETE * O.CAPACIDADE_CARGA / T.PESO_BRUTO_TOTAL * O.PESO_BRUTO + "
                       "O.DESPESA_ADICIONAL, 2), 2) END FRETE_PEDIDO "
                       "FROM (%1) O CROSS JOIN (SELECT NVL(SUM(X.PESO_BRUTO), 0) PESO_BRUTO_TOTAL, "
                       "NVL(SUM(X.DESPESA_ADICIONAL), 0) DESPESA_ADICIONAL_TOTAL, NVL(SUM(X.VALOR_FRETE_PAGAR), 0) "
                       "TOTAL_FRETE_PAGAR, NVL(MAX(X.HABILITA_FRETE_CLIENTE), 0) COBRAR_FRETE_VENDA, "
                       "NVL(SUM(X.PEDIDO_INTERESTADUAL), 0) POSSUI_PEDIDO_INTERESTADUAL FROM (%1) X) T "
                       "ORDER BY O.SEQUENCIAL_PEDIDO")
            .arg(QLatin1String(kPedidos)));
    Upd_PedidoFrete =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_PedidoFrete"))).get();
    // Writes back what the user may change plus the retention values. VALOR_FRETE_PAGAR is left
    // out on purpose of this statement's scope: it is shown in the grid but not typed there.
    Upd_PedidoFrete->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET DESPESA_ADICIONAL = :DESPESA_ADICIONAL, "
        "FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO, FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO, "
        "FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO, FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO, "
        "FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO, VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE "
        "WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    // The rows come from joins and calculated columns, so they cannot be written back directly.
    // Changes wait in the cache until ApplyUpdates runs the statement above.
    Q_PedidoFrete->SetCachedUpdates(true);
    Q_PedidoFrete->SetUpdateObject(Upd_PedidoFrete);
    Q_PedidoFrete->AfterOpen = [this](data::Dataset& d) {
        for (const char* campo : {"VALOR_FRETE", "VALOR_FRETE_PAGAR"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
        for (const char* campo : {"DESPESA_ADICIONAL", "PESO_BRUTO", "FRETE_BASE_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO",
                                  "FRETE_VALOR_SERVICO_RETENCAO"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        d.FieldByName(QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO"))->SetDisplayFormat(QStringLiteral("#0.00"));
        // Makes the bound controls refresh, since the formats were set after the query had already
        // opened.
        d.DataEvent(data::deDataSetChange);
        // Runs at every opening, so each reading of the orders also brings the list's freight up
        // to date.
        CopiaFretePagar(d, QStringLiteral("TOTAL_FRETE_PAGAR"));
    };
    // The old apportion flag has to be caught here, because once the row is posted and applied it
    // can no longer be told from the new one. PedidoFretePostado compares the two.
    Q_PedidoFrete->BeforePost = [this](data::Dataset& d) {
        oldRateioFreteManual = d.FieldByName(QStringLiteral("RATEIO_FRETE"))->OldValue();
    };
    Q_PedidoFrete->AfterPost = [this](data::Dataset&) { PedidoFretePostado(); };
    // Whether the customer's freight may be typed depends on the current order, so it is decided
    // again at each move. The grid view must exist before the query first scrolls.
    Q_PedidoFrete->AfterScroll = [this](data::Dataset&) { EdicaoFreteCliente(*cxGrid1DBTableView1, *Q_PedidoFrete); };
    DS_PedidoFrete = NovaFonte(Q_PedidoFrete, QStringLiteral("DS_PedidoFrete"));

    // The same orders under an automatic freight: only the customer's freight and the apportion flag
    // are the user's.
    Q_FretePedidoAutomatico = NovaConsulta(QStringLiteral("Q_FretePedidoAutomatico"));
    // Built on the same order query with its own totals, but sorted by loading order first. It has
    // no FRETE_PEDIDO, as the freight of each order is not worked out here.
    Q_FretePedidoAutomatico->SQL().SetText(
        QStringLiteral("SELECT O.*, T.QUANTIDADE_PEDIDO, T.PESO_BRUTO_TOTAL, T.VALOR_FRETE_TOTAL, T.VALOR_FRETE_PAGAR_TOTAL, "
                       "T.COBRAR_FRETE_VENDA FROM (%1) O CROSS JOIN (SELECT COUNT(*) QUANTIDADE_PEDIDO, "
                       "NVL(SUM(X.PESO_BRUTO), 0) PESO_BRUTO_TOTAL, NVL(SUM(X.VALOR_FRETE), 0) VALOR_FRETE_TOTAL, "
                       "NVL(SUM(X.VALOR_FRETE_PAGAR), 0) VALOR_FRETE_PAGAR_TOTAL, NVL(MAX(X.HABILITA_FRETE_CLIENTE), 0) "
                       "COBRAR_FRETE_VENDA FROM (%1) X) T ORDER BY O.ORDEM_CARREGAMENTO, O.SEQUENCIAL_PEDIDO")
            .arg(QLatin1String(kPedidos)));
    UPD_FretePedidoAutomatico =
        atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_FretePedidoAutomatico"))).get();
    // The extra expense and the retention fields are absent from this statement, so a value
    // changed in them would not reach the database.
    UPD_FretePedidoAutomatico->ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE "
                       "WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    Q_FretePedidoAutomatico->SetCachedUpdates(true);
    Q_FretePedidoAutomatico->SetUpdateObject(UPD_FretePedidoAutomatico);
    Q_FretePedidoAutomatico->AfterOpen = [this](data::Dataset& d) {
        for (const char* campo : {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.0000"));
        for (const char* campo : {"VALOR_FRETE_PAGAR", "DESPESA_ADICIONAL", "FRETE_VALOR_ICMS_RETENCAO",
                                  "FRETE_VALOR_SERVICO_RETENCAO", "FRETE_ALIQUOTA_ICMS_RETENCAO"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("PESO_BRUTO"))->SetDisplayFormat(QStringLiteral(",0.000"));
        d.DataEvent(data::deDataSetChange);
        CopiaFretePagar(d, QStringLiteral("VALOR_FRETE_PAGAR_TOTAL"));
    };
    Q_FretePedidoAutomatico->AfterScroll = [this](data::Dataset&) {
        EdicaoFreteCliente(*cxGrid2DBTableView1, *Q_FretePedidoAutomatico);
    };
    // Written at once; an automatic freight is not spread again for it.
    Q_FretePedidoAutomatico->AfterPost = [this](data::Dataset& d) {
        // Without the commit right after it, the applied row would remain in an open transaction.
        d.ApplyUpdates();
        Data_Base().CommitAtOnce({Q_FretePedidoAutomatico});
    };
    DS_FretePedidoAutomatico = NovaFonte(Q_FretePedidoAutomatico, QStringLiteral("DS_FretePedidoAutomatico"));
}

// While the freight is open the list carries what the carrier is owed.
void TF_Faturamento_Detalhe_Romaneio::CopiaFretePagar(data::Dataset& pedidos, const QString& total) {
    // Nothing is copied without orders, after the freight was closed, or while the list is just
    // being viewed; a closed freight thus keeps its amount even if the orders are read again.
    if (pedidos.IsEmpty() || FreteFechado() || !RomaneioEmEdicao()) return;
    const double valor = Numero(pedidos, total);
    // The field is set only when the amount differs, so opening the orders does not mark an
    // unchanged list as modified. The total's column name is passed in because the two queries
    // call it differently.
    if (Numero(Romaneio(), QStringLiteral("VALOR_FRETE")) != valor)
        Romaneio().FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(valor);
}

// The customer's freight is not typed on an order that charges it in the sale; with an automatic
// freight neither once the freight is closed.
void TF_Faturamento_Detalhe_Romaneio::EdicaoFreteCliente(ui::GridTableView& view, data::Dataset& pedidos) {
    // The setting belongs to the column, not to the row, which is why both queries call this after
    // each scroll. The sale charge is tested first and wins over the rules of either grid.
    ui::GridColumn* coluna = view.GetColumnByFieldName(QStringLiteral("VALOR_FRETE"));
    if (!coluna || !pedidos.Active()) return;
    if (Numero(pedidos, QStringLiteral("HABILITA_FRETE_CLIENTE")) == 1)
        coluna->Options.Editing = false;
    else if (&view == cxGrid1DBTableView1)
        coluna->Options.Editing = true;
    else
        coluna->Options.Editing = edicaoFreteAutomatico_ && !FreteFechado();
}

void TF_Faturamento_Detalhe_Romaneio::CriaPaginaFretePedido() {
    // Needs the data sources from CriaConsultasFretePedido. The first grid serves manual freight
    // and the second automatic freight, each on its own tab.
    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), TabSheet2);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    // The retained amount is not editable because it is calculated from base and rate. The four
    // retention columns are created here in any case, and DefineRetencaoICMSFrete shows or hides
    // them.
    CriaColunasFrete(*cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"),
                     {{"NUMERO_PEDIDO", "Pedido", false},
                      {"DESCRICAO_CATEGORIA", "Categoria", false},
                      {"CLIENTE", "Cliente", false},
                      {"CIDADE_CLIENTE", "Cidade", false},
                      {"DESPESA_ADICIONAL", "Despesas Adicionais", true},
                      {"PESO_BRUTO", "Peso Bruto", false},
                      {"VALOR_FRETE", "Frete à Receber Cliente", true},
                      {"VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", false},
                      {"RATEIO_FRETE", "Rateio Frete", true},
                      {"FRETE_BASE_ICMS_RETENCAO", "Base Retenção ICMS", true},
                      {"FRETE_ALIQUOTA_ICMS_RETENCAO", "Alíquota Retenção", true},
                      {"FRETE_VALOR_ICMS_RETENCAO", "Valor ICMS Retido", false},
                      {"FRETE_CFOP_RETENCAO", "Nat. Operação", true}});
    cxGrid1DBTableView1->DataController.SetDataSource(DS_PedidoFrete);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
    // Into the grid the list is saved first; out of it a pending order is posted and the grid read again.
    cxGrid1->OnEnter = [this](ui::Component&) { GravaEContinua(); };
    cxGrid1->OnExit = [this](ui::Component&) {
        // Posting triggers PedidoFretePostado, which writes the row and may recalculate the
        // freight. The orders are read again even when nothing was pending, to pick up changes
        // made elsewhere.
        if (detalhe::EmEdicao(Q_PedidoFrete)) Q_PedidoFrete->Post();
        AbrePedidoFrete();
    };

    cxGrid2 = new ui::cxGrid(this, QStringLiteral("cxGrid2"), TabFreteAutomatico);
    cxGrid2->SetAlign(ui::alClient);
    cxGrid2DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid2DBTableView1"));
    // Under automatic freight the extra expense is for viewing only and the retention columns are
    // left out; the customer's freight starts editable and is then governed by EdicaoFreteCliente.
    CriaColunasFrete(*cxGrid2DBTableView1, QStringLiteral("cxGrid2DBTableView1"),
                     {{"NUMERO_PEDIDO", "Pedido", false},
                      {"DESCRICAO_CATEGORIA", "Categoria", false},
                      {"CLIENTE", "Cliente", false},
                      {"CIDADE_CLIENTE", "Cidade", false},
                      {"DESPESA_ADICIONAL", "Despesas Adicionais", false},
                      {"PESO_BRUTO", "Peso Bruto", false},
                      {"VALOR_FRETE", "Frete à Receber Cliente", true},
                      {"VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", false},
                      {"RATEIO_FRETE", "Rateio Frete", true}});
    cxGrid2DBTableView1->DataController.SetDataSource(DS_FretePedidoAutomatico);
    cxGrid2->Levels()->Add(QStringLiteral("cxGrid2Level1"))->SetGridView(cxGrid2DBTableView1);
}

void TF_Faturamento_Detalhe_Romaneio::AbrePedidoFrete() {
    // Closing drops changes that were not yet posted and applied, so callers save them first. The
    // cursor does not keep its order either, and a caller that needs it has to locate it again.
    Q_PedidoFrete->Close();
    Q_PedidoFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_PedidoFrete->Open();
}

// Retention columns only with manual freight, an interstate order, the company's retention and a
// list whose freight is "E".
void TF_Faturamento_Detalhe_Romaneio::DefineRetencaoICMSFrete() {
    // The tests run from left to right, so the total is not read from a closed or empty query. A
    // single interstate order is enough to show the columns for the whole list.
    vReterICMSFrete = !FreteAutomatico() && Q_PedidoFrete->Active() && !Q_PedidoFrete->IsEmpty() &&
                      Numero(*Q_PedidoFrete, QStringLiteral("POSSUI_PEDIDO_INTERESTADUAL")) >= 1 &&
                      ParametroTela(QStringLiteral("RETENCAO_ICMS_FRETE"), 1) &&
                      Texto(Romaneio(), QStringLiteral("FRETE")) == QLatin1String("E");
    for (const char* campo : {"FRETE_BASE_ICMS_RETENCAO", "FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO",
                              "FRETE_CFOP_RETENCAO"})
        cxGrid1DBTableView1->GetColumnByFieldName(QString::fromLatin1(campo))->Visible = vReterICMSFrete;
}

void TF_Faturamento_Detalhe_Romaneio::VisibilidadeColunasFrete(ui::GridTableView& view, data::Dataset& pedidos) {
    // The blank test keeps a list whose modality was not chosen yet from being taken for modality
    // 0.
    const bool modalidade0 = !CampoRomaneio(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toString().isEmpty() &&
                             Numero(Romaneio(), QStringLiteral("CODIGO_MODALIDADE_FRETE")) == 0;
    // What the carrier is owed and its apportioning appear with modality 0 alone. A column missing
    // from the view is passed over.
    for (const char* campo : {"VALOR_FRETE_PAGAR", "RATEIO_FRETE"})
        if (ui::GridColumn* c = view.GetColumnByFieldName(QString::fromLatin1(campo))) c->Visible = modalidade0;
    // The total is the highest flag among the orders, so one order charging freight in the sale
    // shows the column for the entire list.
    if (ui::GridColumn* c = view.GetColumnByFieldName(QStringLiteral("VALOR_FRETE")))
        c->Visible = Numero(pedidos, QStringLiteral("COBRAR_FRETE_VENDA")) > 0;
}

// A posted row is written at once; a new extra-expense total or a changed apportion recalculates.
void TF_Faturamento_Detalhe_Romaneio::PedidoFretePostado() {
    data::Query& q = *Q_PedidoFrete;
    // Order and flag are kept before anything else runs, since saving and recalculating may read
    // the query again and move its cursor.
    const double pedido = Numero(q, QStringLiteral("SEQUENCIAL_PEDIDO"));
    const QVariant rateio = q.FieldByName(QStringLiteral("RATEIO_FRETE"))->Value();
    // Applied and committed before the sum below, which is read from the database and would
    // otherwise miss the expense just typed.
    q.ApplyUpdates();
    Data_Base().CommitAtOnce({&q});
    // With the list not in edit mode the row is saved, but its freight is not recalculated.
    if (RomaneioEmEdicao()) {
        GravaEContinua();
        // If two orders had 60 and 40 and the second becomes 55, the sum of 115 differs from the
        // stored 100. Both expense fields of the list then receive 115 and the freight is spread
        // again.
        const double despesas = faturamento::Valor(QStringLiteral("SELECT NVL(SUM(NVL(DESPESA_ADICIONAL, 0)), 0) FROM "
                                                                  "VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :VALOR"),
                                                   NumeroRomaneio())
                                    .toDouble();
        data::Query& r = Romaneio();
        if (despesas != Numero(r, QStringLiteral("DESPESA_ADICIONAL_PEDIDO"))) {
            r.FieldByName(QStringLiteral("DESPESA_ADICIONAL_PEDIDO"))->SetAsFloat(despesas);
            r.FieldByName(QStringLiteral("DESPESA_ADICIONAL_FRETE"))->SetAsFloat(despesas);
            RecalculaFretePedidos();
        } else if (rateio.toString() != oldRateioFreteManual.toString()) {
            // Reached when the expenses are unchanged but the apportion flag is not. The flags are
            // compared as text, so the same number held in different variant types still counts as
            // equal.
            RecalculaFretePedidos();
        }
    }
    // Shows the recalculated values; the cursor is then put back on the order the user was
    // editing.
    AbrePedidoFrete();
    q.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

// The ICMS retained on the freight of every interstate order, with the company's rate and nature of
// operation where the order has none.
void TF_Faturamento_Detalhe_Romaneio::CalculaRetencaoICMSFrete() {
    data::Query& q = *Q_PedidoFrete;
    // The company's values serve as fallback. A CFOP that is blank or not a number converts to 0.
    const double aliquotaPadrao = Numero(*Q_Parametros, QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA"));
    const double cfopPadrao = Texto(*Q_Parametros, QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")).toDouble();
    // The results go to the table through a separate statement, not through this query, so its
    // post events do not fire and no recalculation starts in mid-loop. That is also why the orders
    // are read again at the end.
    for (q.First(); !q.Eof(); q.Next()) {
        // Orders within the company's state are passed over, and retention values they may already
        // have are left as they are.
        if (Numero(q, QStringLiteral("PEDIDO_INTERESTADUAL")) != 1) continue;
        cPedidoFrete->FSeqPedido = Numero(q, QStringLiteral("SEQUENCIAL_PEDIDO"));
        // The base is the order's share including its extra expense: a share of 500 plus 50 gives
        // 550, and at 12 percent 66.00 is retained.
        cPedidoFrete->FBase = Numero(q, QStringLiteral("FRETE_PEDIDO"));
        const double aliquota = Numero(q, QStringLiteral("FRETE_ALIQUOTA_ICMS_RETENCAO"));
        // A rate of the order's own comes first. Since the rate used is stored in the order, the
        // company's default also becomes the order's own, and a later change of the default does
        // not reach orders already calculated.
        cPedidoFrete->FAliquota = aliquota > 0 ? aliquota : aliquotaPadrao;
        const double cfop = Numero(q, QStringLiteral("FRETE_CFOP_RETENCAO"));
        cPedidoFrete->FCFOP = cfop > 0 ? cfop : cfopPadrao;
        // Each order is written and committed by itself, so those already done stand even if a
        // later one fails.
        cPedidoFrete->CalcularManualRetencaoICMSFrete(true);
    }
    AbrePedidoFrete();
}
