#pragma once
// The NevascoTorbel plant's order-based sanitary certificate: a member of the Nevasco family.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoNevascoTorbel(TF_CertificadoInspecao** formulario);
