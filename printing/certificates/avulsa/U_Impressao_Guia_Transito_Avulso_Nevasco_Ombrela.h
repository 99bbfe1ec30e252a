#pragma once
// The NevascoOmbrela transit guide of a stand-alone note: the certificate's form with its right-hand
// items a column further and a series "1" printed "3".

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoNevascoOmbrela(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
