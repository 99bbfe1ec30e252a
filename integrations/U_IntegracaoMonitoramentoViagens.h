#pragma once
// TF_IntegracaoMonitoramentoViagens: a loading list reported to the trip-monitoring service. A stand-in
// until the integrations' screen is built: it takes what the invoicing screen gives it and remembers it.
// Its send (btn_EnviaClick) answers through Envio, which a calling screen's test sets: true sets
// vViagemFaturada to 1; the text goes to memoRetorno. Unset, every send succeeds.

#include <QList>
#include <functional>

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
    ui::Button* btn_Envia;
    // 1 after a successful send.
    int vViagemFaturada = 0;
    ui::Memo* memoRetorno;

    void FormShow(ui::Component& sender) override;
    virtual void btn_EnviaClick(ui::Component& sender);

    using TEnvio = std::function<bool(const QVariant& romaneio, const QVariant& empresa, QString& retorno)>;
    static TEnvio& Envio();
    // The loading lists sent, in order.
    static QList<QVariant>& Envios();

    // What the screen was opened with, in order.
    struct Abertura {
        QVariant empresa, romaneio;
        QString form;
    };
    static QList<Abertura>& Aberturas();
};
