#pragma once
// The Quissa transit guide printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoQuissa(TF_CertificadoInspecao** formulario);
