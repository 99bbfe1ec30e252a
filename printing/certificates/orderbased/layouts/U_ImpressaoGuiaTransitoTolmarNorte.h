#pragma once
// The TolmarNorte transit guide printed on the second printer from the host's report: 12 product rows a
// page from row 11, the memo's first 8 lines justified below the asterisks.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoTolmarNorte(TF_CertificadoInspecao** formulario);
