/*
 * Prints the Trindeo transit guide on the certificate's page, with a block callback of its own and
 * one page setting changed.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Trindeo.h"

#include "platform/data/Query.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Trindeo.h"

void ImprimeGuiaTransitoTrindeo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    certificados::TelaImpressao tela = t.TelaDeImpressao([&t] { t.ImprimeTotaisGuiaTransitoTrindeo(); });
    certificados::FolhaPreenchimento folha = FolhaProdutosTrindeo(*t.Q_Relatorio);
    // The page was returned by value, so this setting stays with the guide and does not reach the
    // certificate.
    folha.quebraAntesObservacao = true;
    certificados::ImprimePreenchimento(tela, folha);
}
