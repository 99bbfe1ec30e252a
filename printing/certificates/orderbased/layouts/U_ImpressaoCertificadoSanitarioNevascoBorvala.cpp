/*
 * Dereferences the form pointer twice and runs the family's shared printer on it with the Borvala
 * parameter set.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevascoBorvala.h"

#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioNevasco.h"

void ImprimeCertificadoSanitarioPedidoNevascoBorvala(TF_CertificadoInspecao** formulario) {
    ImprimeCertificadoNevascoPedido(**formulario, MembroNevascoBorvalaPedido());
}
