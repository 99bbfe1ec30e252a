#pragma once
// TF_IntegracaoMonitoramentoViagens: a loading list reported to the trip-monitoring service. A stand-in
// until the integrations' screen is built: it takes what the invoicing screen gives it and remembers it.

#include <QList>

#include "core/C_Single_Form5.h"
#include "platform/ui/StdCtrls.h"

class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_IntegracaoMonitoramentoViagens(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_IntegracaoMonitoramentoViagens"); }

    QVariant vCodigoEmpresa;
    QVariant vSequencialRomaneio;
    QString vForm;
    ui::Button* btnCorrige;
    ui::Button* btnCancela;

    void FormShow(ui::Component& sender) override;

    // What the screen was opened with, in order.
    struct Abertura {
        QVariant empresa, romaneio;
        QString form;
    };
    static QList<Abertura>& Aberturas();
};
