#pragma once
// The Fenwal customer's order-based sanitary certificate on its form of 44 lines by 94 columns, dated
// by the company's invoicing date when no issue date is typed.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoFenwal(TF_CertificadoInspecao** formulario);
