#pragma once
// The Quintrel transit guide of a stand-alone note: 10 product rows a page from row 14, a line of 74
// asterisks and up to three observation lines of 119 characters, the screen's Quintrel block.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoQuintrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
