#include "integrations/U_IntegracaoMonitoramentoViagens.h"

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_IntegracaoMonitoramentoViagens")) {
    SetCaption(QStringLiteral("Monitoramento de Viagens"));
    btnCorrige = new ui::Button(this, QStringLiteral("btnCorrige"), this);
    btnCorrige->SetCaption(QStringLiteral("Corrige"));
    btnCorrige->SetBounds(8, 60, 75, 28);
    btnCancela = new ui::Button(this, QStringLiteral("btnCancela"), this);
    btnCancela->SetCaption(QStringLiteral("Cancela"));
    btnCancela->SetBounds(160, 60, 75, 28);
    Create();
}

QList<TF_IntegracaoMonitoramentoViagens::Abertura>& TF_IntegracaoMonitoramentoViagens::Aberturas() {
    static QList<Abertura> aberturas;
    return aberturas;
}

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    Aberturas() << Abertura{vCodigoEmpresa, vSequencialRomaneio, vForm};
}
