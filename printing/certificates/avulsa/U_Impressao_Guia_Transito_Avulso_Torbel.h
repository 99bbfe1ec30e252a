#pragma once
// The Torbel transit guide of a stand-alone note: each product with its code and S.I.F., 12 products
// from row 15; the edible form prints the last page's observation right below the products and a single
// fill row; the brand is the note's and the S.I.F. the report's.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoTorbel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
