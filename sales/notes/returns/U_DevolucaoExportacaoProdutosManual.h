#pragma once
// TF_DevolucaoExportacaoProdutosManual ("Exportação dos Produtos Expedidos - Manual"): the shipped
// quantity and weight of each item of the order made for a re-invoicing, typed by hand instead of
// moving shipped boxes from the returned order. The goods-return wizard opens it modally; the orders
// offered are those the return order's header put into selection 0 of VELDA.CLAUSULA_IN.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class Label;
class NumEdit;
class SpeedButton;
}  // namespace ui

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoExportacaoProdutosManual(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_DevolucaoExportacaoProdutosManual"); }

    data::Query Q_Item_Pedido;
    data::UpdateSQL Upd_Item;
    data::DataSource DS_Item_Pedido;
    ui::Label* Label1;  // "Pedido"
    ui::NumEdit* EditPedido;
    ui::SpeedButton* b_pedido;
    ui::Label* lblCliente;
    ui::DBGrid* DBGrid1;

    void FormShow(ui::Component& sender) override;
    void b_pedidoClick(ui::Component& sender);
    void EditPedidoExit(ui::Component& sender);

  private:
    // Posts the row being edited, which writes it.
    void PostaItem();
};
