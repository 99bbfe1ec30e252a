#pragma once
// The Torbel transit guide printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoTorbel(TF_CertificadoInspecao** formulario);
