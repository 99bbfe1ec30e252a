/*
 * Passes the form, reached through both pointers, to the family's shared printer together with the
 * Ombrela parameter set.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevascoOmbrela.h"

#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevasco.h"

void ImprimeCertificadoSanitarioPedidoNevascoOmbrela(TF_CertificadoInspecao** formulario) {
    ImprimeCertificadoNevascoPedido(**formulario, MembroNevascoOmbrelaPedido());
}
