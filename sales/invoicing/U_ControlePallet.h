#pragma once
// "Controle Pallet's": the pallets of each order of a loading list under pallet control, proposed from
// the expedition pallets of its boneless boxes; "&Grava" stores the positive counts on the orders and
// their sum on the list, and hands the sum back to the screen that opened it.
//
//     auto* f = new TF_ControlePallet(this);
//     f->vAtualizaQtde = [this](ui::Component& s, int q) { prc_atualizaQtde(s, q); };
//     f->q_pedidos->ParamByName("p_romaneio")->SetAsFloat(romaneio);
//     f->q_pedidos->Open();
//     f->ShowModal();

#include <functional>
#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/ui/GridCx.h"

namespace data {
class DataSource;
class Query;
}  // namespace data

using TEventoAtualizaQtde = std::function<void(ui::Component& sender, int quantidade)>;

class TF_ControlePallet : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ControlePallet(ui::Component* owner = nullptr);
    ~TF_ControlePallet() override;
    QString ClassName() const override { return QStringLiteral("TF_ControlePallet"); }

    data::Query* q_pedidos;
    data::DataSource* ds_pedidos;
    ui::SpeedButton* B_Grava;
    ui::cxGrid* grdPedidos;
    ui::GridTableView* grdPedidosDBTableView1;
    TEventoAtualizaQtde vAtualizaQtde;

    void B_GravaClick(ui::Component& sender);
    // Enter in the grid ends the cell's edit there; elsewhere it moves to the next control.
    void FormKeyPress(ui::Control& sender, QChar& key) override;
    // A count typed in "Qtde. Pallet": none for an order of bone-in goods only, more than zero asked.
    void ValidaQuantidade(QVariant& valor);

  private:
    std::unique_ptr<data::Query> pedidos_;
    std::unique_ptr<data::DataSource> fonte_;
};
