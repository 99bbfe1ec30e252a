#pragma once
// The NevascoBorvala plant's order-based sanitary certificate: a member of the Nevasco family.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoNevascoBorvala(TF_CertificadoInspecao** formulario);
