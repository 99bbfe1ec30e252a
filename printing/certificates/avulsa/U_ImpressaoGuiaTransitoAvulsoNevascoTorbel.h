#pragma once
// The NevascoTorbel transit guide of a stand-alone note: 18 products from row 16 for edible and other
// products, the series as typed; the block of a page the products fill moves the consignee (edible) or
// the sender and the consignee (other products) a column right.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeGuiaTransitoNevascoTorbel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
