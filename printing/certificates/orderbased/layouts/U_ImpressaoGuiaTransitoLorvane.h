#pragma once
// The Lorvane transit guide printed on the second printer from the orders on the host's certificate
// screen: 19 product rows a page from row 19, 68 lines at 8 lines per inch.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoLorvane(TF_CertificadoInspecao** formulario);
