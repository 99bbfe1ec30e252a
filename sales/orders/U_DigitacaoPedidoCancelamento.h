#pragma once
// "Motivo Cancelamento Pedido": asks why the order list's order is cancelled, voids its card payment
// and removes its payment link where it has one, and cancels it in the database.

#include <memory>
#include <vector>

#include "core/C_Single_Form5.h"

namespace data {
class Query;
}
namespace ui {
class ComboBox;
}

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoCancelamento(ui::Component* owner = nullptr,
                                            const QString& name = QStringLiteral("F_DigitacaoPedidoCancelamento"));
    ~TF_DigitacaoPedidoCancelamento() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoCancelamento"); }

    // The order key (SEQUENCIAL_PEDIDO), set by the list before showing.
    double pedido = 0;
    ui::SpeedButton* btnConfirmar;
    ui::ComboBox* cmbMotivo;
    data::Query* Q_Motivo;
    data::Query* Q_Pedido;

    void FormShow(ui::Component& sender) override;
    void btnConfirmarClick(ui::Component& sender);
    // Voids the order's card charge and deletes its link; false when the order's card species is not
    // integrated with the acquirer (the order is then left as it is).
    bool CancelaPagamentoCartao(const QString& sequencialPedido);
    // The reason chosen (0: the empty entry).
    int MotivoSelecionado() const;

  private:
    std::unique_ptr<data::Query> motivo_, pedido_;
    std::vector<int> motivos_;
};
