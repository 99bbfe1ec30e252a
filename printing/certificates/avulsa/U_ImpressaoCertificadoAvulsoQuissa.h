#pragma once
// The Quissa sanitary certificate of a stand-alone note, compact: the product check's edible flag
// chooses the page (edible: 10 products from row 15 and the edible-only block items; else 12 from row
// 12), the observation in lines of 132 completed with "*", the free rows filled, the block on every page.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisCertificadoSanitarioQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                             certificados::ContextoImpressao& c);
