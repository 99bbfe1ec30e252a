#include <gtest/gtest.h>

#include <vector>

#include "platform/textprint/RDprint.h"

using namespace textprint;

namespace {

struct Colocacao {
    int linha;
    int coluna;
    QString texto;
    TFonte fonte;
};

struct CasoPagina {
    const char* nome;
    int linhas;
    int colunas;
    std::vector<Colocacao> colocacoes;
    std::vector<QString> textos;   // Texto(1), Texto(2), ...
    std::vector<QString> estilos;  // Estilos(1), Estilos(2), ...
    int celulasFora;
};

void PrintTo(const CasoPagina& c, std::ostream* os) {
    *os << c.nome;
}

class PaginaCelulas : public ::testing::TestWithParam<CasoPagina> {};

TEST_P(PaginaCelulas, MatchesCellByCell) {
    const CasoPagina& c = GetParam();
    TRDprint rd;
    rd.TamanhoQteLinhas = c.linhas;
    rd.TamanhoQteColunas = c.colunas;
    rd.Abrir();
    for (const auto& p : c.colocacoes) rd.ImpF(p.linha, p.coluna, p.texto, p.fonte);
    const Pagina& pg = rd.TrabalhoAtual()->paginas.at(0);
    for (size_t i = 0; i < c.textos.size(); ++i) {
        EXPECT_EQ(pg.Texto(int(i) + 1), c.textos[i]) << "row " << i + 1;
        EXPECT_EQ(pg.Estilos(int(i) + 1), c.estilos[i]) << "row " << i + 1;
    }
    EXPECT_EQ(rd.TrabalhoAtual()->CelulasFora(), c.celulasFora);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PaginaCelulas,
    ::testing::Values(
        CasoPagina{"plain", 5, 20, {{1, 1, "ABC", {}}}, {"ABC"}, {"..."}, 0},
        CasoPagina{"gapBeforeText",
                   5,
                   20,
                   {{1, 5, "X", {}}, {2, 3, "YZ", {}}},
                   {"    X", "  YZ"},
                   {"    .", "  .."},
                   0},
        CasoPagina{
            "laterTextOverwritesCellByCell",
            5,
            20,
            {{1, 1, "HELLO WORLD", {}}, {1, 7, "there", negrito}, {2, 1, "ABCDEF", {}}, {2, 3, "x", {}}},
            {"HELLO there", "ABxDEF"},
            {"......NNNNN", "......"},
            0},
        // On paper "AB" covers the first four characters of the compressed text (0.2 inch, at 17 cpi);
        // the tail goes on from the third column and its six characters take four columns.
        // Padding prints nothing: it replaces a field placed inside its span (a value over the one
        // before it) but leaves the tail of a text that starts further left.
        CasoPagina{"paddedValueReplacesTheValueUnderIt",
                   5,
                   60,
                   {{1, 10, "  1.234,56", {}}, {1, 10, "     12,00", {}}},
                   {"              12,00"},
                   {"              ....."},
                   0},
        CasoPagina{"paddingLeavesTheTailOfATextToItsLeft",
                   5,
                   60,
                   {{1, 1, "ABCDEFGHIJ", {}}, {1, 8, "   12", {}}},
                   {"ABCDEFGHIJ12"},
                   {"............"},
                   0},
        CasoPagina{"blankFieldClearsTheFieldItReplaces",
                   5,
                   60,
                   {{1, 5, "XYZ", {}}, {1, 5, "     ", {}}, {2, 1, "A", {}}, {2, 1, " ", {}}},
                   {"", ""},
                   {"", ""},
                   0},
        CasoPagina{"overwriteKeepsTheTailOfALongerText",
                   5,
                   20,
                   {{1, 1, "1234567890", comp17}, {1, 1, "AB", {}}},
                   {"AB5678"},
                   {"..7777"},
                   0},
        CasoPagina{"everySingleStyleHasItsCode",
                   5,
                   20,
                   {{1, 1, "N", negrito},
                    {1, 2, "I", italico},
                    {1, 3, "S", sublinhado},
                    {1, 4, "2", comp12},
                    {1, 5, "5", comp15},
                    {1, 6, "7", comp17},
                    {1, 7, "0", comp20},
                    {1, 8, "n", normal},
                    {1, 9, "E", expandido}},  // an expanded character takes two columns
                   {"NIS2570nE "},
                   {"NIS2570.EE"},
                   0},
        CasoPagina{"combinedStylesUseTheLegend",
                   5,
                   20,
                   {{1, 1, "AB", {negrito, comp17}},
                    {1, 4, "CD", {negrito, expandido}},
                    {2, 1, "EF", {comp17, negrito}}},
                   {"AB C D ", "EF"},
                   {"aa bbbb", "aa"},
                   0},
        CasoPagina{"textPastTheLastColumnIsKept",
                   5,
                   10,
                   {{1, 8, "ABCDE", {}}},
                   {"       ABCDE"},
                   {"       ....."},
                   2},
        // Five characters at 17 cpi are 0.29 inch: from column 8 they end inside column 10.
        CasoPagina{"compressedTextTakesItsOwnWidth",
                   5,
                   10,
                   {{1, 8, "ABCDE", comp17}},
                   {"       ABC"},
                   {"       777"},
                   0},
        CasoPagina{"textWithCrLfGoesOnBelowAtItsColumn",
                   5,
                   20,
                   {{1, 3, "AB\r\nCD\r\n\r\nEF", negrito}},
                   {"  AB", "  CD", "", "  EF"},
                   {"  NN", "  NN", "", "  NN"},
                   0},
        CasoPagina{"rowBeyondThePageIsKept",
                   3,
                   10,
                   {{5, 1, "Z", {}}},
                   {"", "", "", "", "Z"},
                   {"", "", "", "", "."},
                   1},
        CasoPagina{"accentsAreTransliterated",
                   5,
                   30,
                   {{1, 1, QString::fromUtf8("AÇÃO ÉPOCA nº 1ª côté"), {}}},
                   {"ACAO EPOCA no 1a cote"},
                   {"....................."},
                   0},
        CasoPagina{"controlCharactersTakeABlankCell",
                   5,
                   20,
                   {{1, 1, "A\tB\rC\nD", {}}},
                   {"A B C D"},
                   {"......."},
                   0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Pagina, LegendNamesEachCombinedStyle) {
    Pagina pg(5, 20);
    pg.Escreve(1, 1, "AB", {negrito, comp17});
    pg.Escreve(2, 1, "CD", {sublinhado, italico});
    EXPECT_EQ(pg.Legenda(), QStringList({"a=negrito+comp17", "b=italico+sublinhado"}));
}

TEST(Pagina, OutsideRunsSplitAtTheLastColumn) {
    Pagina pg(4, 10);
    pg.Escreve(2, 8, "ABCDE", {});
    pg.Escreve(6, 1, "ZZ", negrito);
    pg.Escreve(1, 0, "Q", {});
    const auto fora = pg.ForaDaPagina();
    ASSERT_EQ(fora.size(), 3u);
    EXPECT_EQ(fora[0].linha, 1);
    EXPECT_EQ(fora[0].coluna, 0);
    EXPECT_EQ(fora[0].texto, "Q");
    EXPECT_EQ(fora[1].linha, 2);
    EXPECT_EQ(fora[1].coluna, 11);
    EXPECT_EQ(fora[1].texto, "DE");
    EXPECT_EQ(fora[2].linha, 6);
    EXPECT_EQ(fora[2].texto, "ZZ");
}

TEST(Pagina, DumpMarksPageEdgesStylesAndOverflow) {
    Pagina pg(3, 8);
    pg.Escreve(1, 1, "TOTAL", {});
    pg.Escreve(2, 3, "R$ 10,00", negrito);  // two cells past column 8
    pg.Escreve(4, 2, "X", {negrito, comp17});
    const QString esperado =
        "Pagina 1 (3 linhas x 8 colunas)\n"
        "  1|TOTAL   |\n"
        "  2|  R$ 10,|00\n"
        "   |  NNNNNN|NN\n"
        "  3|        |\n"
        "  4! X      !\n"
        "   ! a      !\n"
        "    a=negrito+comp17\n"
        "    fora da pagina: 3 celula(s)\n";
    EXPECT_EQ(pg.Dump(1), esperado);
}

// A job whose page holds what is placed on it: a text running past the last column widens the page at
// its pitch (trailing blanks print nothing), a row below the last lengthens it; a text placed past the
// last column still prints nothing. Without the switch the page keeps its size.
TEST(Pagina, AJobThatHoldsItsTextsGrowsToThem) {
    struct Caso {
        const char* nome;
        bool ajusta;
        Colocacao colocacao;
        int linhas, colunas;  // the job's page afterwards (from 5 x 20 at 10 cpi)
        int celulasFora;
    };
    const Caso casos[] = {
        {"fits", true, {1, 1, "ABC", {}}, 5, 20, 0},
        {"plainPastTheEdge", true, {2, 15, "ABCDEFGHIJ", {}}, 5, 24, 0},
        {"trailingBlanks", true, {1, 18, "AB    ", {}}, 5, 20, 0},
        {"expanded", true, {1, 15, "ABCD", expandido}, 5, 22, 0},
        // 17 characters at 20 cpi from column 15 take 8.5 columns: up to column 23.
        {"compressed", true, {1, 15, "ABCDEFGHIJKLMNOPQ", comp20}, 5, 23, 0},
        {"rowBelow", true, {7, 1, "X", {}}, 7, 20, 0},
        {"lineBreakBelow", true, {5, 1, "A\r\nB", {}}, 6, 20, 0},
        {"placedPastTheEdge", true, {1, 21, "X", {}}, 5, 20, 1},
        {"switchOff", false, {2, 15, "ABCDEFGHIJ", {}}, 5, 20, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRDprint rd;
        rd.TamanhoQteLinhas = 5;
        rd.TamanhoQteColunas = 20;
        rd.AjustaPagina = c.ajusta;
        rd.Abrir();
        rd.ImpF(c.colocacao.linha, c.colocacao.coluna, c.colocacao.texto, c.colocacao.fonte);
        const Trabalho& t = *rd.TrabalhoAtual();
        EXPECT_EQ(t.formato.linhas, c.linhas);
        EXPECT_EQ(t.formato.colunas, c.colunas);
        EXPECT_EQ(t.paginas.at(0).Linhas(), c.linhas);
        EXPECT_EQ(t.paginas.at(0).Colunas(), c.colunas);
        EXPECT_EQ(t.CelulasFora(), c.celulasFora);
    }
    // Every page of the job takes the size a later page needs, and a new page starts at it.
    TRDprint rd;
    rd.TamanhoQteLinhas = 5;
    rd.TamanhoQteColunas = 20;
    rd.AjustaPagina = true;
    rd.Abrir();
    rd.Imp(1, 1, "PRIMEIRA");
    rd.Novapagina();
    rd.Imp(1, 18, "ABCDEF");
    rd.Novapagina();
    const Trabalho& t = *rd.TrabalhoAtual();
    for (const Pagina& p : t.paginas) EXPECT_EQ(p.Colunas(), 23);
    EXPECT_EQ(t.paginas.at(1).Texto(1), QString(17, QLatin1Char(' ')) + "ABCDEF");
    EXPECT_EQ(t.CelulasFora(), 0);
}

}  // namespace
