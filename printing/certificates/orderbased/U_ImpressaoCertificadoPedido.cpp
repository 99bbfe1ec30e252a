/*
 * Notes that a print routine was called, and with which screen variable, instead of drawing a
 * page. The routines here pass their own name and argument to Registra, which appends the pair to
 * the list held by ChamadasImpressaoPedido, so the list keeps call order.
 */
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

// The static list is created on first use and shared by reference; nothing here empties it, so
// entries add up across calls.
std::vector<ChamadaImpressaoPedido>& ChamadasImpressaoPedido() {
    static std::vector<ChamadaImpressaoPedido> chamadas;
    return chamadas;
}

namespace {
// The address is stored without being dereferenced, so the variable must outlive the entry if a
// reader follows it.
template <class T>
void Registra(const char* rotina, T** formulario) {
    ChamadasImpressaoPedido().push_back({QString::fromLatin1(rotina), formulario});
}
}  // namespace

void ImprimeCertificadoSanitarioPedidoSanvite(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeCertificadoSanitarioPedidoSanvite", formulario);
}
void ImprimeCertificadoSanitarioPedidoOrlisa(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeCertificadoSanitarioPedidoOrlisa", formulario);
}
void ImprimeGuiaTransitoPedidoOstrel(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoOstrel", formulario);
}
void ImprimeGuiaTransitoPedidoNevasco(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoNevasco", formulario);
}
void ImprimeGuiaTransitoPedidoNevascoOmbrela(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoNevascoOmbrela", formulario);
}
void ImprimeGuiaTransitoPedidoNevascoTorbel(TF_CertificadoInspecao** formulario) {
    Registra("ImprimeGuiaTransitoPedidoNevascoTorbel", formulario);
}
