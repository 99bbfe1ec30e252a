#pragma once
// The Quorfe transit guide of a stand-alone note, compact, in one of two page layouts chosen by the
// screen's edible flag at its start: edible 12 products a page from row 16 and the block on rows 29 to
// 49, else 9 from row 15 and the block on rows 25 to 36; a page break before the observation when the
// products fill the page and the memo has lines, the observation in lines of 128 completed with "*".

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisGuiaTransitoQuorfeComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                               certificados::ContextoImpressao& c);
void ImprimeTotaisGuiaTransitoQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                     certificados::ContextoImpressao& c);
