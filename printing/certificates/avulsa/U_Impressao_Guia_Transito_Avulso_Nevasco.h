#pragma once
// The Nevasco transit guide of a stand-alone note: the edible form (18 products from row 17) or the
// other (17 from row 17), as the Nevasco certificate prints; a series "1" prints "3".

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoNevasco(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
