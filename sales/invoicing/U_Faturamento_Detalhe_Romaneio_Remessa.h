#pragma once
// "Detalhes Pedidos Remessa Armazenagem": every box linked to the orders of a loading list, grouped by
// order and product, with box counts and weights per group and in total. Read only.
//
//     auto* f = new TF_Faturamento_Detalhe_Romaneio_Remessa(this);
//     f->Q_Item_Pedido_Lote->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
//     f->Q_Item_Pedido_Lote->Open();
//     f->ShowModal();   // then Free()

#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/ui/GridCx.h"

namespace data {
class DataSource;
class Query;
}  // namespace data

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* owner);
    ~TF_Faturamento_Detalhe_Romaneio_Remessa() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_Romaneio_Remessa"); }

    data::Query* Q_Item_Pedido_Lote;
    data::DataSource* DS_Item_Pedido_Lote;
    ui::cxGrid* cxGrid3;
    ui::GridTableView* cxGridDBTableView3;

    void FormShow(ui::Component& sender) override;

  private:
    std::unique_ptr<data::Query> caixas_;
    std::unique_ptr<data::DataSource> dsCaixas_;
};
