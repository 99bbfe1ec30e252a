#pragma once
// "Detalhe - Seleção de Pallet": the whole pallets of the item's product that may be reserved; "&Reservar"
// reserves the ticked ones for the item until its quantity is covered.

#include "sales/orders/U_DigitacaoPedidoDetalheReserva.h"

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReservaSelecao {
    Q_OBJECT
  public:
    // The owner is the item dialog (TItemReserva) whose item reserves.
    explicit TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* owner = nullptr,
                                                    const QString& name = QStringLiteral("F_DigitacaoPedidoDetalheReservaPallet"));
    ~TF_DigitacaoPedidoDetalheReservaPallet() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheReservaPallet"); }

    // "&Reservar".
    void B_GravaClick(ui::Component& sender) override;
};

// Set while the pallet dialog is shown.
extern TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet;

// The item dialog's pallet include button: the dialog, owned by `itemDialog`, on the candidates of the
// product, shown modally and released.
void IncluiReservaPallet(ui::Component* itemDialog, const QVariant& sequencialProduto);
