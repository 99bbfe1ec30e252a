/*
 * Shows a loading list with a send button and keeps static records of the openings and sends. The
 * caller fills the public fields before showing the form, because FormShow and btn_EnviaClick read
 * them at that moment.
 */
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
    btn_Envia = new ui::Button(this, QStringLiteral("btn_Envia"), this);
    btn_Envia->SetCaption(QStringLiteral("Envia"));
    btn_Envia->SetBounds(84, 60, 75, 28);
    btn_Envia->OnClick = [this](ui::Component& s) { btn_EnviaClick(s); };
    memoRetorno = new ui::Memo(this, QStringLiteral("memoRetorno"), this);
    memoRetorno->SetBounds(8, 96, 300, 80);
    // The class gives the control pointers no initial value, so they are all assigned before
    // Create runs.
    Create();
}

QList<TF_IntegracaoMonitoramentoViagens::Abertura>& TF_IntegracaoMonitoramentoViagens::Aberturas() {
    static QList<Abertura> aberturas;
    return aberturas;
}

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Copies the fields as they are now; showing the same form again adds another entry.
    Aberturas() << Abertura{vCodigoEmpresa, vSequencialRomaneio, vForm};
}

TF_IntegracaoMonitoramentoViagens::TEnvio& TF_IntegracaoMonitoramentoViagens::Envio() {
    static TEnvio envio;
    return envio;
}

QList<QVariant>& TF_IntegracaoMonitoramentoViagens::Envios() {
    static QList<QVariant> envios;
    return envios;
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(ui::Component&) {
    // Listed before the answer is known, so refused sends appear too.
    Envios() << vSequencialRomaneio;
    QString retorno = QStringLiteral("Viagem do Romaneio ") + vSequencialRomaneio.toString() +
                      QStringLiteral(" integrada ao monitoramento.");
    // retorno goes in with the success text, and Envio may replace it through the reference.
    const bool ok = Envio() ? Envio()(vSequencialRomaneio, vCodigoEmpresa, retorno) : true;
    vViagemFaturada = ok ? 1 : 0;
    memoRetorno->SetText(retorno);
}
