#pragma once
// The NevascoTorbel sanitary certificate of a stand-alone note: the Nevasco certificate's edible form
// for edible and other products alike.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioNevascoTorbel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
