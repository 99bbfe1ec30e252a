#pragma once
// The Trindeo sanitary certificate of a stand-alone note: 22 product rows a page from row 15, the
// observation in rows of 150 characters, the free rows filled with "*", the screen's Trindeo block.

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
namespace data {
class Query;
}

void ImprimeCertificadoSanitarioTrindeo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
// The Trindeo page of the report rows, which the Trindeo guide prints on too.
certificados::FolhaPreenchimento FolhaProdutosTrindeo(data::Query& relatorio);
