#pragma once
// The Trindeo sanitary certificate printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoTrindeo(TF_CertificadoInspecao** formulario);
