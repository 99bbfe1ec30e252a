#pragma once
// The Quorfe sanitary certificate of a stand-alone note, compact: 10 products a page from row 14, the
// observation in lines of 132 completed with "*", the free rows filled, the block (rows 24 to 33) on
// every page.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisCertificadoSanitarioQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                             certificados::ContextoImpressao& c);
