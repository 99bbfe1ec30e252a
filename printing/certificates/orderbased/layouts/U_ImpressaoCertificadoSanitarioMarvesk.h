#pragma once
// The Marvesk customer's order-based sanitary certificates: the Marvesk form on the screen's first
// printer and the Dorvaz plant's form on its second, both at 17 cpi with the temperature line after the
// observation.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoMarvesk(TF_CertificadoInspecao** formulario);
void ImprimeCertificadoSanitarioPedidoMarveskDorvaz(TF_CertificadoInspecao** formulario);
