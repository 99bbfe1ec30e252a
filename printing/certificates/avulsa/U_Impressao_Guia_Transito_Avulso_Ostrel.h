#pragma once
// The Ostrel transit guide of a stand-alone note: 48 lines at 8 a inch set on the open job, one form
// for edible and other products (14 products from row 17), observation lines and fill rows of 131
// characters from column 1.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoOstrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
