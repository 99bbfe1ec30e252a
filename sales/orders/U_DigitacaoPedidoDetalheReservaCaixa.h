#pragma once
// "Detalhe - Seleção de Caixas": the single boxes (entry batches) of the item's product that may be
// reserved; "&Reservar" reserves every ticked box for the item.

#include "sales/orders/U_DigitacaoPedidoDetalheReserva.h"

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReservaSelecao {
    Q_OBJECT
  public:
    // The owner is the item dialog (TItemReserva) whose item reserves.
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* owner = nullptr,
                                                   const QString& name = QStringLiteral("F_DigitacaoPedidoDetalheReservaCaixa"));
    ~TF_DigitacaoPedidoDetalheReservaCaixa() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheReservaCaixa"); }

    // "&Reservar".
    void B_GravaClick(ui::Component& sender) override;
};

// Set while the box dialog is shown.
extern TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa;

// The item dialog's box include button: the dialog, owned by `itemDialog`, on the candidates of the
// product, shown modally and released.
void IncluiReservaCaixa(ui::Component* itemDialog, const QVariant& sequencialProduto);
