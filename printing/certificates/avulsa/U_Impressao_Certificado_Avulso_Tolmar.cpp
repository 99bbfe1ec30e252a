/*
 * Prints the Tolmar certificate and its TolmarNorte variant, told apart by the norte flag.
 * ImprimeCertificadoTolmar settles the sender first, then describes the page and gives it to
 * ImprimeTresLinhas, together with a callback that draws the block of totals. The product items
 * read the report's current row when they are called, while the block's values are worked out each
 * time the callback runs.
 */
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Tolmar.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

// Moves the report to its first row and leaves it there, so it has to run before the rows are
// walked for printing. The comparison with "SOVERINA" is exact, capitals included.
RemetenteTolmar RegraRemetenteTolmar(data::Dataset& r) {
    r.First();
    RemetenteTolmar s;
    const QString remetente = r.FieldByName(QStringLiteral("REMETENTE"))->AsString();
    if (remetente != QLatin1String("SOVERINA")) {
        s.remetente = remetente;
        s.embarcador = r.FieldByName(QStringLiteral("EMBARCADOR"))->AsString();
        return s;
    }
    data::Query Q(&Data_Base(), QStringLiteral("Q_Remetente"));
    Q.SQL().Add(QStringLiteral("Select Razao_Social"));
    Q.SQL().Add(QStringLiteral("  from velda_fis.empresa"));
    Q.SQL().Add(QStringLiteral(" where codigo_empresa = 3"));
    Q.Open();
    // When company 3 has no row, the sender stays an empty text and the shipper is still the fixed
    // name.
    if (!Q.IsEmpty()) s.remetente = Q.FieldByName(QStringLiteral("Razao_Social"))->AsString();
    s.embarcador = QStringLiteral("FRIGORIFICO TOLMAR LTDA");
    return s;
}

// Each item keeps a reference to the dataset, not a value, so the dataset must outlive the
// returned list, and the same four items serve one row after another as the cursor moves.
std::vector<ItemFolha> ProdutoTolmar(data::Dataset& r) {
    return {
        {0, 9, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 0, true},
        {0, 76, comp17, [&r] { return FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); }, {}, 0, true},
        {0, 97, comp17, [&r] { return FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }, {},
         0, true},
        {0, 110, comp17, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
}

void ImprimeTotaisCertificadoSanitarioTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, const ContextoImpressao& c,
                                             const RemetenteTolmar& s, bool norte) {
    const DadosBloco d = t.DadosDoBloco();
    // With norte set, weight and quantity are switched off through Se and nothing is read from s,
    // so the caller may pass an empty one.
    const std::vector<ItemFolha> folha = {
        Item(24, 22, comp17, Fixo(d.notas)),
        Item(24, 52, comp17, Fixo(d.serie)),
        Item(24, 76, comp17, Fixo(FormataPeso(c.peso)), Se(!norte)),
        Item(24, 97, comp17, Fixo(FormataQuantidade(c.quantidade)), Se(!norte)),
        Item(24, 116, comp17, Fixo(d.graus)),
        Item(26, 86, comp17, Fixo(norte ? QStringLiteral("VALDRINO DISTRIBUIDORA LTDA") : s.remetente)),
        Item(27, 86, comp17, Fixo(d.consignatario)),
        Item(28, 86, comp17, Fixo(norte ? d.embarcador : s.embarcador)),
        Item(29, 29, comp17, Fixo(t.edMeioTransporte->Text() + QStringLiteral(" - ") + t.edPlaca->Text())),
        Item(29, 86, comp17, Fixo(d.destino)),
        Item(30, 30, comp17, Fixo(FormataHoraLacre(t.edHoraLacre->Time()))),
        Item(30, 86, comp17, Fixo(d.lacre)),
        Item(31, 61, comp17, Fixo(d.vias)),
        Item(34, 76, normal, Fixo(d.dia)),
        Item(34, 86, normal, Fixo(d.mes)),
        Item(34, 126, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeCertificadoTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, bool norte) {
    // For norte the rule is skipped, so neither the company query nor the move to the first row
    // happens here.
    const RemetenteTolmar s = norte ? RemetenteTolmar() : RegraRemetenteTolmar(*t.Q_Relatorio);
    // The callback holds s by reference; s is a local declared before tela, so it is still alive
    // while the print below runs.
    TelaImpressao tela = t.TelaDeImpressao(
        [&t, &s, norte](ContextoImpressao& c) { ImprimeTotaisCertificadoSanitarioTolmar(t, c, s, norte); });
    FolhaTresLinhas f;
    // Twelve rows from row 11 end on row 22, which leaves row 23 free above the block's first line
    // on row 24.
    f.R0 = 11;
    f.N = 12;
    f.produto = ProdutoTolmar(*t.Q_Relatorio);
    f.colunaContinua = f.colunaContinuaAsteriscos = f.colunaContinuaPrimeira = f.colunaContinuaSeguintes = 124;
    f.colunaAsteriscos = 9;
    f.asteriscos = 73;
    f.colunaObservacao = 9;
    f.largura = 126;
    f.gravaTotais = false;
    ImprimeTresLinhas(tela, f, [&t](const QString& linha) { return t.RemoveChar(linha); });
}

void ImprimeCertificadoSanitarioTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    ImprimeCertificadoTolmar(**formulario, false);
}
