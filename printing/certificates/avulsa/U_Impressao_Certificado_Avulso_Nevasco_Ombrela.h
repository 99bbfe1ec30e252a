#pragma once
// The NevascoOmbrela sanitary certificate of a stand-alone note: one form for edible and other
// products, 12 products from row 17.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioNevascoOmbrela(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
