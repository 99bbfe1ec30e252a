#pragma once
// The Velturo transit guide of a stand-alone note, compact: 16 products a page from row 14, a page break
// before the observation when the products fill the page and the memo has lines, the observation in
// lines of 132 completed with "*", the free rows filled, the block (rows 31 to 44) on every page.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoVelturo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisGuiaTransitoVelturo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                      certificados::ContextoImpressao& c);
