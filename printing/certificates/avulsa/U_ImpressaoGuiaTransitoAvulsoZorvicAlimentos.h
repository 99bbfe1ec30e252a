#pragma once
// The ZorvicAlimentos transit guide of a stand-alone note, compact, the same page whatever the edible
// flag: 12 products a page from row 12, a page break before the observation when the products fill the
// page and the memo has lines, the observation in lines of 125 completed with "*", the block (rows 24
// to 33) on every page with the first consignee's first 34 characters.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisGuiaTransitoZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                              certificados::ContextoImpressao& c);
