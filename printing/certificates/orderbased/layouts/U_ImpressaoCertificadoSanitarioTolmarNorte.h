#pragma once
// The TolmarNorte plant's order-based sanitary certificate: the Tolmar layout on its own report of the
// orders selected in the screen's list, one certificate per note.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoTolmarNorte(TF_CertificadoInspecao** formulario);
