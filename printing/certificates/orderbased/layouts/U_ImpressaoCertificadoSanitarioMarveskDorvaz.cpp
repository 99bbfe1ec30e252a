/*
 * Passes the Dorvaz flag to the shared Marvesk routine, so a change made there can reach both
 * plants' certificates.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioMarveskDorvaz.h"

#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioMarvesk.h"

void ImprimeCertificadoSanitarioPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario) {
    ImprimeCertificadoMarveskPedido(**formulario, true);
}
