/*
 * Prints the Quintrel transit guide: folha describes the page, and ImprimeTresLinhas prints the
 * report rows on it. The block is drawn by a callback to the form, and the form's RemoveChar is
 * passed in to treat the text lines.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Quintrel.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

// The design's columns less 3.
certificados::FolhaTresLinhas folha(data::Query& r) {
    using textprint::comp17;
    certificados::FolhaTresLinhas f;
    // Ten rows from row 14 end on row 23.
    f.R0 = 14;
    f.N = 10;
    // The four continuation columns all differ on this guide, so each needs its own value. The
    // observation starts at column 12, seven to the right of the asterisks and the description.
    f.colunaContinua = 122;
    f.colunaContinuaAsteriscos = 60;
    f.colunaContinuaPrimeira = 97;
    f.colunaContinuaSeguintes = 87;
    f.colunaAsteriscos = 5;
    f.asteriscos = 74;
    f.colunaObservacao = 12;
    f.largura = 119;
    f.produto = {
        {0, 5, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 0, true},
        {0, 70, comp17, [&r] { return certificados::FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); }, {},
         0, true},
        {0, 86, comp17,
         [&r] { return certificados::FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }, {}, 0,
         true},
        {0, 110, comp17, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
    return f;
}

}  // namespace

void ImprimeGuiaTransitoQuintrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    certificados::TelaImpressao tela = t.TelaDeImpressao([&t] { t.ImprimeTotaisGuiaTransitoQuintrel(); });
    certificados::ImprimeTresLinhas(tela, folha(*t.Q_Relatorio), [&t](const QString& linha) { return t.RemoveChar(linha); });
}
