/*
 * Hands the twice-dereferenced form to the family's shared printing routine, with the Torbel
 * parameter set choosing the variant.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevascoTorbel.h"

#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevasco.h"

void ImprimeCertificadoSanitarioPedidoNevascoTorbel(TF_CertificadoInspecao** formulario) {
    ImprimeCertificadoNevascoPedido(**formulario, MembroNevascoTorbelPedido());
}
