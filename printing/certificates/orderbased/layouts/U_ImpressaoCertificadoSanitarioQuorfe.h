#pragma once
// The Quorfe sanitary certificate printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoQuorfe(TF_CertificadoInspecao** formulario);
