#pragma once
// The ZorvicAlimentos sanitary certificate of a stand-alone note, compact: 11 products a page from row
// 12, the observation in lines of 130 completed with "*", the free rows filled, the block (rows 24 to
// 34) on every page with the first consignee's first 34 characters.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisCertificadoSanitarioZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                                      certificados::ContextoImpressao& c);
