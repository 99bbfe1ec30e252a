#pragma once
// The Dramor transit guide printed on the second printer: the orders selected on the screen's grid, its
// own statement by note and product, one guide per note, the memo's first 10 lines in pieces of 126.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoDramor(TF_CertificadoInspecao** formulario);
