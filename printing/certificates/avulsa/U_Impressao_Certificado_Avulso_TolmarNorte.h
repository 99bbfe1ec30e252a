#pragma once
// The TolmarNorte sanitary certificate: the Tolmar certificate without page totals, with the fixed
// sender "VALDRINO DISTRIBUIDORA LTDA" and the report's shipper.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioTolmarNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
