/*
 * Builds a read-only grid of boxes over one query whose loading list parameter is left for the
 * caller to fill. The constructor wires everything in sequence: query, data source, grid view,
 * columns, grouping, sums, and finally the link to the data. No rows are fetched here, so the
 * caller sets SEQUENCIAL_ROMANEIO and opens the query before showing the form. FormShow then
 * unfolds the groups over the loaded rows.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Faturamento_Detalhe_Romaneio_Remessa")) {
    SetCaption(QStringLiteral("Detalhes Pedidos Remessa Armazenagem"));
    SetClientWidth(760);
    SetClientHeight(520);
    // The form owns the query through caixas_, and the public pointer is only a view of it for
    // callers, who must not delete it. In the SQL a box's own product takes precedence over the
    // product of its order item.
    caixas_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Pedido_Lote"));
    Q_Item_Pedido_Lote = caixas_.get();
    // One row per box of the list's orders, newest box first within its order and product.
    Q_Item_Pedido_Lote->SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, L.ID_ITEM_PEDIDO_LOTE, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, "
        "1 QUANTIDADE, PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO DESC_PRODUTO "
        "FROM VELDA_VEN.ITEM_PEDIDO_LOTE L JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO) "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "ORDER BY P.NUMERO_PEDIDO, PR.CODIGO_PRODUTO, L.ID_ITEM_PEDIDO_LOTE DESC"));
    // Display formats belong to the field objects, so they are set after each opening, when the
    // fields can be looked up by name.
    Q_Item_Pedido_Lote->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("PESO"))->SetDisplayFormat(QStringLiteral("0.000"));
        d.FieldByName(QStringLiteral("DATA_PRODUCAO"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
    dsCaixas_ = std::make_unique<data::DataSource>(Q_Item_Pedido_Lote, QStringLiteral("DS_Item_Pedido_Lote"));
    DS_Item_Pedido_Lote = dsCaixas_.get();
    DS_Item_Pedido_Lote->SetAutoEdit(false);

    cxGrid3 = new ui::cxGrid(this, QStringLiteral("cxGrid3"), this);
    cxGrid3->SetAlign(ui::alClient);
    cxGridDBTableView3 = new ui::GridTableView(this, QStringLiteral("cxGridDBTableView3"));
    auto& view = *cxGridDBTableView3;
    view.OptionsData.Editing = false;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    view.OptionsView.Footer = true;
    // Group subtotals appear only under expanded groups, which is why FormShow expands them.
    view.OptionsView.GroupFooters = ui::gfVisibleWhenExpanded;
    const std::pair<const char*, const char*> colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedido"},
                                                           {"DESC_PRODUTO", "Produto"},
                                                           {"QUANTIDADE", "Quantidade"},
                                                           {"PESO", "Peso"},
                                                           {"NUMERO_CAIXA", "Número Caixa"},
                                                           {"DATA_PRODUCAO", "Data Produção"},
                                                           {"ID_LOTE", "Código Barra"}};
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("cxGridDBTableView3") + QString::fromLatin1(campo));
        col->DataBinding.FieldName = QString::fromLatin1(campo);
        col->Caption = QString::fromUtf8(titulo);
        // Comparing through QByteArray tests the text; two plain char pointers would compare
        // addresses. The bar code column gets 280, the others 110.
        col->Width = QByteArray(campo) == "ID_LOTE" ? 280 : 110;
    }
    // The columns must already exist, since they are found by field name. Level 0 is the order and
    // level 1 the product inside it.
    view.SetGroupIndex(view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO")), 0);
    view.SetGroupIndex(view.GetColumnByFieldName(QStringLiteral("DESC_PRODUTO")), 1);
    view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Visible = false;
    view.GetColumnByFieldName(QStringLiteral("DESC_PRODUTO"))->Visible = false;
    ui::GridColumn* quantidade = view.GetColumnByFieldName(QStringLiteral("QUANTIDADE"));
    ui::GridColumn* peso = view.GetColumnByFieldName(QStringLiteral("PESO"));
    // QUANTIDADE is the constant 1 in the query, so its sum counts boxes: three boxes of 12.5 give
    // 3 and 37.500.
    view.DataController.Summary.AddFooterItem(quantidade, ui::skSum, QStringLiteral("0"));
    view.DataController.Summary.AddFooterItem(peso, ui::skSum, QStringLiteral(",0.000"));
    view.DataController.Summary.AddGroupItem(quantidade, ui::skSum, QStringLiteral("0"));
    view.DataController.Summary.AddGroupItem(peso, ui::skSum, QStringLiteral(",0.000"));
    view.DataController.SetDataSource(DS_Item_Pedido_Lote);
    cxGrid3->Levels()->Add(QStringLiteral("cxGrid3Level1"))->SetGridView(cxGridDBTableView3);
    Create();
}

// Defaulted here because the header only forward-declares Query and DataSource, and unique_ptr
// needs the complete types to delete them. The data source is declared last, so it is destroyed
// before the query it reads.
TF_Faturamento_Detalhe_Romaneio_Remessa::~TF_Faturamento_Detalhe_Romaneio_Remessa() = default;

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // True expands both levels, orders and the products within them.
    cxGridDBTableView3->ViewData.Expand(true);
}
