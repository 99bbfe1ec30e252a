#pragma once
// The BrumalFonteval transit guide printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoBrumalFonteval(TF_CertificadoInspecao** formulario);
