#pragma once
// The NevascoOmbrela plant's order-based sanitary certificate: a member of the Nevasco family.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoNevascoOmbrela(TF_CertificadoInspecao** formulario);
