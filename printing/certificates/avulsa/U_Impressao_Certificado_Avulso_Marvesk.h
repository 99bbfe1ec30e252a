#pragma once
// The Marvesk sanitary certificate of a stand-alone note: 10 product rows a page from row 14, a line of
// 73 asterisks and up to three observation lines of 126 characters; its block carries the brand and the
// temperature, no totals, copies or transport.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioMarvesk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
