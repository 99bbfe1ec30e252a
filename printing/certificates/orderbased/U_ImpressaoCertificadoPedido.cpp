#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

std::vector<ChamadaImpressaoPedido>& ChamadasImpressaoPedido() {
    static std::vector<ChamadaImpressaoPedido> chamadas;
    return chamadas;
}

namespace {
template <class T>
void Registra(const char* rotina, T** formulario) {
    ChamadasImpressaoPedido().push_back({QString::fromLatin1(rotina), formulario});
}
}  // namespace

void ImprimeGuiaTransitoPedidoTolmar(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoTolmar", formulario);
}
void ImprimeGuiaTransitoPedidoTolmarNorte(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoTolmarNorte", formulario);
}
void ImprimeGuiaTransitoPedidoDramor(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoDramor", formulario);
}
