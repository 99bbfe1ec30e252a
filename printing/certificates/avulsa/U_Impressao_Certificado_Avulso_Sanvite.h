#pragma once
// The Sanvite sanitary certificate of a stand-alone note: an edible form of its own (16 products from
// row 18, four columns right of Nevasco's) and the Nevasco certificate's other form from row 18.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioSanvite(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
