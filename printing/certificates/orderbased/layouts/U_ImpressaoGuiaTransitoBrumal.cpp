/*
 * Prints the report's products by rows and closes with one of two shared blocks, chosen when the
 * block is due. The sums the layout passes are not used here; both blocks get only the form.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoBrumal.h"

#include "platform/host/forms/U_CertificadoInspecao.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"
#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

void ImprimeGuiaTransitoPedidoBrumal(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    static const LayoutPedidoEmLinhas kBrumal{11, 12, 10, 68, 92, 108, 6, 8, 73, LayoutPedidoEmLinhas::DoRelatorio};
    ImprimeLayoutPedidoEmLinhas(f, kBrumal, [&f](double, double) {
        if (BlocoResumidoPedido(f))
            ImprimeTotaisGuiaTransitoPedidoResumido(f);
        else
            ImprimeTotaisGuiaTransitoPedido(f);
    });
}
