#pragma once
// The Brumal transit guide printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoBrumal(TF_CertificadoInspecao** formulario);
