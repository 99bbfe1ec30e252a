#pragma once
// The Nevasco sanitary certificate of a stand-alone note: the edible form (18 products from row 16)
// or the other (14 from row 19), the observation below the products, "x" fill rows, the closing block
// on every page. Other plants' certificates print on these forms too.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

certificados::FormaDuasFormas CertificadoNevascoComestivel();
certificados::FormaDuasFormas CertificadoNevascoNaoComestivel();
void ImprimeCertificadoSanitarioNevasco(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
