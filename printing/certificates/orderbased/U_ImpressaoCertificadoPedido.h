/*
 * Declares the entry points through which the host starts an order-based or stand-alone
 * certificate or guide. The caller chooses the layout by choosing the function, as no argument
 * names a customer or a document type. None returns a value, so a caller cannot tell from a result
 * whether paper came out. The screen passed in is the sole input, which means that its report
 * query and typed fields have to be ready before the call.
 */
#pragma once
// The order-based sanitary certificates and transit guides the host prints with its certificate screens,
// one routine per customer layout, each in its own unit in layouts/. Each receives the address of the
// host's variable holding its screen.

class TF_CertificadoInspecao;
// Forward declarations are enough because the signatures use the classes through pointers alone; a
// unit that reads the screen's fields must include its form header itself.
class TF_CertificadoInspecaoAvulsa;

// Takes the stand-alone screen, unlike the order routines below. The two pointer types do not
// convert into each other, so passing the variable of the wrong screen fails to compile.
void ImprimeCertificadoSanitarioAvulsoDramor(TF_CertificadoInspecaoAvulsa** formulario);
void ImprimeCertificadoSanitarioPedidoTolmar(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoTolmarNorte(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoDramor(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoQuissa(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoNevasco(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoNevascoOmbrela(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoNevascoBorvala(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoNevascoTorbel(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoMarvesk(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoFenwal(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoSanvite(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoTrindeo(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoOrlisa(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoDemanta(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoQuorfe(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoZorvicAlimentos(TF_CertificadoInspecao** formulario);
// The transit guide counterpart of the stand-alone certificate above, again with the stand-alone
// screen's variable.
void ImprimeGuiaTransitoAvulsoDramor(TF_CertificadoInspecaoAvulsa** formulario);
void ImprimeGuiaTransitoPedidoTolmar(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoTolmarNorte(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoOstrel(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoDramor(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoQuissa(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoLorvane(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoNevasco(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoNevascoOmbrela(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoNevascoTorbel(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoQuintrel(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoMarvesk(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoBrumal(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoBrumalFonteval(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoTorbel(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoTrindeo(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoDemanta(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoQuorfe(TF_CertificadoInspecao** formulario);
void ImprimeGuiaTransitoPedidoZorvicAlimentos(TF_CertificadoInspecao** formulario);
