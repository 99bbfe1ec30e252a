#pragma once
// The transit guide of Marvesk's Dorvaz plant printed on the second printer from the orders on the
// host's certificate screen: 14 product rows a page from row 15, the closing block from row 30.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario);
