#pragma once
// The Quintrel transit guide printed on the second printer from the orders on the host's certificate
// screen: 10 product rows a page from row 14, the closing block from row 24.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoQuintrel(TF_CertificadoInspecao** formulario);
