#pragma once
// The ZorvicAlimentos sanitary certificate printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoZorvicAlimentos(TF_CertificadoInspecao** formulario);
