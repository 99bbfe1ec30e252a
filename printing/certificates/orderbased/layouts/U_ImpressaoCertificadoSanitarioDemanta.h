#pragma once
// The Demanta sanitary certificate printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoDemanta(TF_CertificadoInspecao** formulario);
