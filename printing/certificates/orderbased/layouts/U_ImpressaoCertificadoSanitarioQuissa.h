#pragma once
// The Quissa customer's order-based sanitary certificate on the screen's first printer, in its edible or
// non-edible form; the selected orders' lots record the document after the last block.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoQuissa(TF_CertificadoInspecao** formulario);
