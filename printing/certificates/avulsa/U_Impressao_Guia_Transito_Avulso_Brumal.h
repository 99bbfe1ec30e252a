#pragma once
// The Brumal transit guide of a stand-alone note: product rows from row 12 (11 a page, so the 12th never
// meets the block's first row) or, under METODO_C, 12 a page from row 11 shifted 5 columns left; a line
// of asterisks and up to three observation lines of 126 characters; the screen's Brumal block.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoBrumal(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
