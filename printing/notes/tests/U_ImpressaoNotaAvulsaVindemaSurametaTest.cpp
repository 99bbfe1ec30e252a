// Vindema Surameta's stand-alone form cell by cell: header, the amount in words, six instalments on
// 18-23, a body of 32 lines (31 on a further form) carried over with "A TRANSPORTAR" / "DE TRANSPORTE"
// and struck boxes, description pieces of 45, totals, the producer line, additional data and stub.

#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaVindemaSurameta.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

// Exports the form and checks the pages it prints for notes whose bodies run to one, two or three
// forms. The fixture stores note 501, each test adds the items, titles or texts its case needs,
// and Imprime runs the form by its exported name, so that string and the name given here must
// agree. The checks then read cells by line and column from the first captured job. Captured jobs
// accumulate in trabalhos, so a test that prints twice must clear it in between.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaAvulsaVindemaSurameta, ImprimeNotaAvulsaVindemaSurameta)

namespace {

class VindemaSurametaAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        Nota(501, 123, "N", "02/03/2026", "PESO_BRUTO = 2.5, PESO_LIQUIDO = 2, TIPO_FRETE = 'F', FRETE = 15");
        conexao->commit();
    }
    // Pages count from 0, and at() throws on a missing page or job, so a short run fails the test
    // instead of reading out of bounds.
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
};

TEST_F(VindemaSurametaAvulsa, TheThirtyThirdBodyLineGoesOnAFurtherForm) {
    Itens(501, 33);
    Imprime("ex_ImpressaoNotaAvulsaVindemaSurameta", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 88);
    EXPECT_EQ(trabalhos[0].formato.colunas, 165);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S20cpp);
    // One set-up serves the whole run, even though the note takes two forms.
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(Folhas(), 2u);
    const std::vector<CelulaNota> cabecalho = {
        {3, 107, "XX"},
        {3, 147, "000123"},
        {83, 147, "000123"},
        {9, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
        {9, 62, "5.101"},
        {12, 1, "501 - MERCADO BOM"},
        {12, 112, "11.222.333/0001-81"},
        {12, 142, "02/03/2026"},
        {14, 1, "RUA DAS FLORES 120"},
        {14, 83, "CENTRO"},
        {14, 120, "79000-000"},
        {16, 1, "CAMPO GRANDE"},
        {16, 72, "6733334444"},
        {16, 101, "MS"},
        {16, 107, "283001234"},
        {16, 142, "10:00:00"},
    };
    ConfereNota(Folha(0), cabecalho);
    ConfereNota(Folha(1), cabecalho);
    // Each item is worth 1,00, so the 32 printed here carry 32,00. The amount in words comes from
    // the note's stored total of 100,00, not from the sum of the items.
    ConfereNota(Folha(0), {{19, 17, "CEM REAIS"},
                           {24, 1, "       1"},
                           {24, 10, "PRODUTO 1"},
                           {24, 73, "000"},
                           {24, 79, "KG"},
                           {24, 85, "    0001"},
                           {24, 104, "    1,0000"},
                           {24, 136, "      1,00"},
                           {24, 150, "12,0"},
                           {55, 10, "PRODUTO 32"},
                           {56, 10, "A TRANSPORTAR....           32,00"}});
    // A form that is not the last strikes its total and carrier boxes with asterisks; the real
    // values stand on the last form.
    for (int coluna : {17, 50, 82, 115, 150}) {
        EXPECT_EQ(Folha(0).TextoEm(59, coluna), "********") << coluna;
        EXPECT_EQ(Folha(0).TextoEm(61, coluna), "********") << coluna;
    }
    ConfereNota(Folha(0), {{64, 3, "********"},
                           {64, 101, "*"},
                           {64, 107, "********"},
                           {64, 135, "********"},
                           {66, 3, "********"},
                           {66, 76, "********"},
                           {66, 129, "**"},
                           {66, 135, "********"},
                           {68, 5, "********"},
                           {68, 27, "********"},
                           {68, 125, "********"},
                           {68, 150, "********"}});
    // The stub's customer and total only on the last form.
    EXPECT_EQ(Folha(0).TextoEm(83, 35), "");
    EXPECT_EQ(Folha(0).Texto(71), "");
    // Columns count from 1 and the style string from 0, so index 146 is column 147, where the note
    // number starts.
    EXPECT_EQ(Folha(0).Estilos(3).mid(146, 1), "a");
    ConfereNota(Folha(1), {{24, 10, "DE TRANSPORTE....           32,00"},
                           {25, 10, "PRODUTO 33"},
                           {59, 150, "100,00"},
                           {61, 17, "15,00"},
                           {61, 50, "0,00"},
                           {61, 150, "100,00"},
                           {64, 3, "O PROPRIO"},
                           {64, 101, "2"},
                           {68, 123, "      2,50"},
                           {68, 150, "      2,00"},
                           {71, 3, "MERCADORIA PRODUZIDA POR FRIGORIFICO TESTE SIF "},
                           {83, 35, "Cliente: 501 - MERCADO BOM"},
                           {83, 100, "Valor Total: 100,00"}});
    EXPECT_EQ(Folha(1).Texto(26), "");
    // The amount in words and the instalments are the first form's.
    EXPECT_EQ(Folha(1).TextoEm(19, 17), "");
    // The stored number, the note marked printed.
    EXPECT_EQ(Estado(501), "I/123/1");
}

TEST_F(VindemaSurametaAvulsa, AFurtherFormHoldsThirtyOneLines) {
    // 32 lines on the first form plus 31 on the second: the largest body that still fits two
    // forms.
    Itens(501, 63);
    Imprime("ex_ImpressaoNotaAvulsaVindemaSurameta", {501});
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(Folha(1).TextoEm(55, 10), "PRODUTO 63");
    trabalhos.clear();
    // The first run marked the note 'I'; back at 'N', it goes through the second run as an
    // unprinted note.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    // Adds only item 64 to the 63 already stored, so the split becomes 32 + 31 + 1 and the second
    // form carries 63,00 forward.
    Itens(501, 1, 64);
    Imprime("ex_ImpressaoNotaAvulsaVindemaSurameta", {501});
    ASSERT_EQ(Folhas(), 3u);
    ConfereNota(Folha(1), {{56, 10, "A TRANSPORTAR....           63,00"}});
    ConfereNota(Folha(2), {{24, 10, "DE TRANSPORTE....           63,00"}, {25, 10, "PRODUTO 64"}});
}

TEST_F(VindemaSurametaAvulsa, DescriptionsInPiecesOfFortyFiveAndSixInstalments) {
    const QString descricao = QStringLiteral("CORTE BOVINO RESFRIADO EMBALADO A VACUO TIPO A").repeated(3).left(100);
    Item(1, 501, "10", descricao, 1, 5);
    // Eight titles against six lines, 18 to 23.
    for (int i = 1; i <= 8; ++i) Titulo(600 + i, 501, QStringLiteral("123-%1").arg(i), 12, i);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '" + QString(70, QLatin1Char('A')) + QString(70, QLatin1Char('B')) +
        QString(10, QLatin1Char('C')) + "', VALOR_TOTAL = 1234567.89 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Imprime("ex_ImpressaoNotaAvulsaVindemaSurameta", {501});
    ASSERT_EQ(Folhas(), 1u);
    const auto& p = Folha(0);
    ConfereNota(p, {{24, 10, descricao.left(45)},
                    {25, 10, descricao.mid(45, 45)},
                    {26, 10, descricao.mid(90)},
                    {18, 107, "123-1"},
                    {18, 130, "01/04/2026"},
                    {18, 149, "     12,00"},
                    {23, 107, "123-6"},
                    {72, 3, QString(70, QLatin1Char('A'))},
                    {73, 3, QString(70, QLatin1Char('B'))}});
    // The seventh title would stand on the first body line: six print.
    EXPECT_EQ(p.TextoEm(24, 107), "");
    for (const auto& c : p.chamadas) EXPECT_FALSE(c.texto.startsWith(QLatin1String("123-7"))) << c.linha;
    EXPECT_EQ(p.Texto(27), "");
    // The amount in words, 80 characters a line from line 19, upper-cased.
    EXPECT_EQ(p.TextoEm(19, 17).size(), 80);
    // The prefix stops before the accented letter of the word, which keeps the comparison in plain
    // ASCII.
    EXPECT_TRUE(p.TextoEm(19, 17).startsWith(QLatin1String("UM MILH")));
    EXPECT_FALSE(p.TextoEm(20, 17).isEmpty());
    EXPECT_EQ(p.TextoEm(83, 100), "Valor Total: 1.234.567,89");
}

}  // namespace
