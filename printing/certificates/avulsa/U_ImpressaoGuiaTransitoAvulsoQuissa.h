#pragma once
// The Quissa transit guide of a stand-alone note, compact: 10 products a page from row 15, a page break
// before the observation when the products fill the page and the memo has lines, the observation in
// lines of 133 completed with "*", the free rows filled, the block (rows 26 to 36) on every page.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisGuiaTransitoQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                     certificados::ContextoImpressao& c);
