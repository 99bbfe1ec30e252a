#pragma once
// The Fenwal sanitary certificate of a stand-alone note, on its own page of 44 lines and 94 columns at
// 10 characters per inch: 10 product rows a page from row 12, a line of 90 asterisks and up to three
// observation lines of 86 characters in the default font; no totals, no transport.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioFenwal(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
