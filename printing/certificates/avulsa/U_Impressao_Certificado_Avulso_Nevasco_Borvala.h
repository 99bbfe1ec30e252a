#pragma once
// The NevascoBorvala sanitary certificate of a stand-alone note: one form for edible and other
// products, 16 products from row 20; "XXXXXX" where no seal time was typed, a two-digit year.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioNevascoBorvala(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
