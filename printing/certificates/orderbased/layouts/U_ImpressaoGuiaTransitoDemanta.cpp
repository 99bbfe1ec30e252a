/*
 * Prints the report's products by rows and closes with the shared Resumido block when
 * BlocoResumidoPedido says so, otherwise with Demanta's own. The layout's sums are not used here,
 * as both blocks are given only the form.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoDemanta.h"

#include "platform/host/forms/U_CertificadoInspecao.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

void ImprimeGuiaTransitoPedidoDemanta(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    static const LayoutPedidoEmLinhas kDemanta{13, 9, 10, 71, 92, 108, 6, 8, 73, LayoutPedidoEmLinhas::Digitado};
    ImprimeLayoutPedidoEmLinhas(f, kDemanta, [&f](double, double) {
        if (BlocoResumidoPedido(f))
            ImprimeTotaisGuiaTransitoPedidoResumido(f);
        else
            ImprimeTotaisGuiaTransitoPedidoDemanta(f);
    });
}
