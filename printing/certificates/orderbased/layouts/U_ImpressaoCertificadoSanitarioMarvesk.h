#pragma once
// The Marvesk customer's order-based sanitary certificate on the screen's first printer at 17 cpi, with
// the temperature line after the observation; the Dorvaz plant's form follows it.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoMarvesk(TF_CertificadoInspecao** formulario);
// dorvaz: the Dorvaz plant's printer, band, columns, observation lines and closing block.
void ImprimeCertificadoMarveskPedido(TF_CertificadoInspecao& f, bool dorvaz);
