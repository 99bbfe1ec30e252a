#pragma once
// The Velturo sanitary certificate of a stand-alone note, compact: 16 products a page from row 14, the
// observation in lines of 132 completed with "*", the free rows filled, the block (rows 31 to 44) on
// every page.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioVelturo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
void ImprimeTotaisCertificadoSanitarioVelturo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                              certificados::ContextoImpressao& c);
