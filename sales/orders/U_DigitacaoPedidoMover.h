#pragma once
// "Mover Pedido": moves the order list's current order, closed and neither cancelled nor on a loading
// list, to another company the user may work in; the database cancels it in its own company.

#include <memory>
#include <vector>

#include "core/C_Single_Form5.h"

namespace data {
class Query;
}
namespace ui {
class ComboBox;
class Label;
}  // namespace ui
class TF_DigitacaoPedido;

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // The owner is the order list whose current order moves.
    explicit TF_DigitacaoPedidoMover(ui::Component* owner = nullptr,
                                     const QString& name = QStringLiteral("F_DigitacaoPedidoMover"));
    ~TF_DigitacaoPedidoMover() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoMover"); }

    ui::SpeedButton* B_Confirmar;
    ui::Label *txtEmpresa, *txtPedido, *txtAgente, *txtCliente, *txtCategoria, *txtTotalPedido;
    ui::ComboBox* ComboEmpresa;
    data::Query* Q_Empresa;

    void FormShow(ui::Component& sender) override;
    void B_ConfirmarClick(ui::Component& sender);
    void ExibeDadosPedidoOrigem();
    // The destination chosen (0: none listed).
    int EmpresaDestino() const;
    // The order was moved (and so cancelled in its company).
    bool moveu = false;

  private:
    TF_DigitacaoPedido* Lista() const;
    std::unique_ptr<data::Query> empresa_;
    std::vector<int> empresas_;
};
