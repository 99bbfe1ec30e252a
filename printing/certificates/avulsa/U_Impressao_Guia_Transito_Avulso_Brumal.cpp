/*
 * Prints the Brumal transit guide: folha works out the page for the mode that MetodoC gives, and
 * ImprimeTresLinhas prints the report rows on it, with a callback to the form for the block.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Brumal.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

certificados::FolhaTresLinhas folha(data::Query& r, bool M) {
    using textprint::comp17;
    // One shift moves the columns together: with M set, the description goes from 15 to 10 and the
    // weight from 76 to 71. A new column has to add s as well to stay in line.
    const int s = M ? -5 : 0;
    certificados::FolhaTresLinhas f;
    // Both modes end on the same row: 12 + 11 - 1 and 11 + 12 - 1 both give 22.
    f.R0 = M ? 11 : 12;
    f.N = M ? 12 : 11;
    f.colunaContinua = f.colunaContinuaAsteriscos = f.colunaContinuaPrimeira = f.colunaContinuaSeguintes = 125 + s;
    f.colunaAsteriscos = 15 + s;
    f.asteriscos = 70;
    f.colunaObservacao = 15 + s;
    f.largura = 126;
    f.produto = {
        {0, 15 + s, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 0, true},
        {0, 76 + s, comp17, [&r] { return certificados::FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); },
         {}, 0, true},
        {0, 97 + s, comp17,
         [&r] { return certificados::FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }, {}, 0,
         true},
        {0, 113 + s, comp17, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
    return f;
}

}  // namespace

void ImprimeGuiaTransitoBrumal(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    certificados::TelaImpressao tela = t.TelaDeImpressao([&t] { t.ImprimeTotaisGuiaTransitoBrumal(); });
    certificados::ImprimeTresLinhas(tela, folha(*t.Q_Relatorio, t.MetodoC()),
                                    [&t](const QString& linha) { return t.RemoveChar(linha); });
}
