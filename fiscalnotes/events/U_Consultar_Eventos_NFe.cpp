#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"

std::vector<double>& ChamadasConsultaEventosNFe() {
    static std::vector<double> chamadas;
    return chamadas;
}

TF_Consultar_Eventos_NFe::TF_Consultar_Eventos_NFe(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_Consultar_Eventos_NFe")) {
    SetCaption(QStringLiteral("Consultar Eventos NF-e"));
    Create();
}

void TF_Consultar_Eventos_NFe::ConsultaEventosNFe(double id_nota_fiscal) {
    ChamadasConsultaEventosNFe().push_back(id_nota_fiscal);
}
