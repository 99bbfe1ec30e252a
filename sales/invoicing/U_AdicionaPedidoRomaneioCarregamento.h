#pragma once
// The add-orders screen of companies that load by loading order ("-"): the screen of
// TF_AdicionaPedidoRomaneio under its loading-order rules (orders not yet closed qualify, every order
// linked in one call shares one position, the cost object of the list must match, the release never
// reverses the order and the screen stays open while the list has orders).

#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"

class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
    Q_OBJECT
  public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(ui::Component* owner)
        : TF_AdicionaPedidoRomaneio(owner, QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"), true) {}
    ~TF_AdicionaPedidoRomaneioCarregamento() override;
    QString ClassName() const override { return QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento"); }
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;
