#pragma once
// The BrumalFonteval transit guide of a stand-alone note: 12 product rows a page from row 11, a line of
// 70 asterisks and up to three observation lines of 126 characters, its own block on rows 24 to 34.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoBrumalFonteval(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisGuiaTransitoAvulsoBrumalFonteval(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t);
