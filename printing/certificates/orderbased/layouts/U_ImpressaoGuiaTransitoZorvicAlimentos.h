#pragma once
// The ZorvicAlimentos transit guide printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoZorvicAlimentos(TF_CertificadoInspecao** formulario);
