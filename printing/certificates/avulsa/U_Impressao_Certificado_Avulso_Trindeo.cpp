/*
 * Prints the Trindeo certificate by describing one page of product rows and giving it, with a
 * callback for the block, to ImprimePreenchimento. The page description is also handed out through
 * FolhaProdutosTrindeo, so the certificate and the transit guide share their rows and columns.
 */
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Trindeo.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

// Product rows (the design's columns less 5); the continuation mark right of the nature field.
certificados::FolhaPreenchimento folha(data::Query& r) {
    using certificados::ItemFolha;
    using textprint::comp17;
    certificados::FolhaPreenchimento f;
    // Twenty-two rows from row 15 end on row 36.
    f.R0 = 15;
    f.N = 22;
    f.colunaContinua = 142;
    f.colunaObservacao = 7;
    f.largura = 150;
    // The inner function copies the pointer to the name and runs after coluna has returned, so the
    // name must be a literal or something else that lives as long as the page.
    auto coluna = [&r](const char* nome) {
        return [&r, nome] { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    };
    f.produto = {
        {0, 7, comp17, coluna("DESCRICAO"), {}, 0, true},
        {0, 93, comp17, [&r] { return certificados::FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); }, {}, 0, true},
        {0, 113, comp17,
         [&r] { return certificados::FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }, {}, 0, true},
        {0, 130, comp17, coluna("NATUREZA_VOLUME"), {}, 0, true},
    };
    return f;
}

}  // namespace

certificados::FolhaPreenchimento FolhaProdutosTrindeo(data::Query& relatorio) {
    return folha(relatorio);
}

void ImprimeCertificadoSanitarioTrindeo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    certificados::TelaImpressao tela = t.TelaDeImpressao([&t] { t.ImprimeTotaisCertificadoSanitarioTrindeo(); });
    certificados::ImprimePreenchimento(tela, folha(*t.Q_Relatorio));
}
