#pragma once
// The Marvesk transit guide printed on the second printer from the orders on the host's certificate
// screen: 10 product rows a page from row 15, the closing block from row 25.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoMarvesk(TF_CertificadoInspecao** formulario);
