#pragma once
// The Marvesk customer's Dorvaz plant: the Marvesk certificate on the screen's second printer, with its
// own band of fourteen rows, three observation lines at most and its own closing block.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario);
