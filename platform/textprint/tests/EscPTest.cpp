/*
 * Builds small print jobs in memory, turns them into printer bytes with GeraEscP and compares
 * those bytes with sequences written out by hand. UmaPagina gives a job with one blank page,
 * Escreve places text on it by row and column, and B spells out the expected control codes. Some
 * tests compare the whole output; others look only at its start, its end or one run, so that a
 * case depends on nothing but the codes it is about. Comparisons of whole sequences go through
 * toHex, which keeps unprintable bytes readable when a test fails.
 */
#include <gtest/gtest.h>

#include "platform/textprint/EscP.h"

using namespace textprint;

namespace {

// Appends byte by byte so that zeros are kept: B({0x1B, '$', 0, 0}) has four bytes, where a plain
// C string would end at the first zero.
QByteArray B(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int x : bytes) b += char(x);
    return b;
}

// The page gets the same rows, columns and pitch as the job's format, so column positions and the
// pitch codes in the header agree.
Trabalho UmaPagina(Formato f) {
    Trabalho t;
    t.formato = f;
    t.paginas.emplace_back(f.linhas, f.colunas, f.cpi);
    return t;
}

TEST(EscP, StyledTextExactBytes) {
    Trabalho t = UmaPagina(Formato{66, 80, Seis, S10cpp, Transliterate});
    t.paginas[0].Escreve(1, 11, "NOTA", {negrito, sublinhado});
    t.paginas[0].Escreve(3, 1, "X", {});
    // Positions count in 1/60 inch from the first column: column 11 at 10 cpi is ten columns, one
    // inch, hence 60. Styles close in the reverse of the order they open. Row 2 is blank and costs
    // only its line feed, which is why two feeds stand between the texts.
    const QByteArray esperado = B({0x1B, '@', 0x1B, '2', 0x1B, 'C', 66, 0x12, 0x1B, 'P'}) +
                                B({0x1B, '$', 60, 0, 0x1B, 'E', 0x1B, '-', 1}) + "NOTA" +
                                B({0x1B, '-', 0, 0x1B, 'F'}) + "\r\n\r\n" + B({0x1B, '$', 0, 0}) + "X" +
                                "\r\n\f";
    EXPECT_EQ(GeraEscP(t).toHex(' '), esperado.toHex(' '));
}

struct CasoTrecho {
    const char* nome;
    TFonteTamanho cpi;
    int coluna;
    TFonte fonte;
    QByteArray esperado;  // from the position code to the end of the run
};

void PrintTo(const CasoTrecho& c, std::ostream* os) {
    *os << c.nome;
}

class EscPTrecho : public ::testing::TestWithParam<CasoTrecho> {};

TEST_P(EscPTrecho, RunIsPositionedAndWrappedInItsCodes) {
    const CasoTrecho& c = GetParam();
    // 200 columns leave room for the case that starts at column 101.
    Trabalho t = UmaPagina(Formato{66, 200, Seis, c.cpi, Transliterate});
    t.paginas[0].Escreve(1, c.coluna, "AB", c.fonte);
    const QByteArray bytes = GeraEscP(t);
    const int inicio = bytes.indexOf(QByteArray("\x1B$", 2));
    ASSERT_GE(inicio, 0);
    // The header holds no ESC $, so the first one opens the run. The cut stops before the line
    // feed, after the codes that close the styles; for plainAtColumnOne that leaves six bytes.
    const QByteArray trecho = bytes.mid(inicio, bytes.indexOf("\r\n", inicio) - inicio);
    EXPECT_EQ(trecho.toHex(' '), c.esperado.toHex(' '));
}

// A style that changes the pitch first cancels condensed (0x12), then selects its own pitch, and
// afterwards restores the page's: back to ESC P on a 10 cpi page, but ESC M with 0x0F on a 20 cpi
// one. In italic, column 2 is 1/10 inch, 6/60. Positions are sent low byte first, so 300 is 0x2C,
// 0x01 (44 + 256).
INSTANTIATE_TEST_SUITE_P(
    Styles, EscPTrecho,
    ::testing::Values(
        CasoTrecho{"plainAtColumnOne", S10cpp, 1, {}, B({0x1B, '$', 0, 0}) + "AB"},
        CasoTrecho{"normalIsPlain", S10cpp, 1, normal, B({0x1B, '$', 0, 0}) + "AB"},
        CasoTrecho{"italic", S10cpp, 2, italico, B({0x1B, '$', 6, 0, 0x1B, '4'}) + "AB" + B({0x1B, '5'})},
        CasoTrecho{"expanded", S10cpp, 1, expandido,
                   B({0x1B, '$', 0, 0, 0x1B, 'W', 1}) + "AB" + B({0x1B, 'W', 0})},
        CasoTrecho{"comp17OnPicaPage", S10cpp, 1, comp17,
                   B({0x1B, '$', 0, 0, 0x12, 0x1B, 'P', 0x0F}) + "AB" + B({0x12, 0x1B, 'P'})},
        CasoTrecho{"comp12OnCondensedElitePage", S20cpp, 1, comp12,
                   B({0x1B, '$', 0, 0, 0x12, 0x1B, 'M'}) + "AB" + B({0x12, 0x1B, 'M', 0x0F})},
        CasoTrecho{"comp15", S10cpp, 1, comp15,
                   B({0x1B, '$', 0, 0, 0x12, 0x1B, 'g'}) + "AB" + B({0x12, 0x1B, 'P'})},
        CasoTrecho{"comp20", S10cpp, 1, comp20,
                   B({0x1B, '$', 0, 0, 0x12, 0x1B, 'M', 0x0F}) + "AB" + B({0x12, 0x1B, 'P'})},
        // Columns count in the page's default pitch: column 101 at 20 cpi is 5 inches, 300/60.
        CasoTrecho{"positionInDefaultPitch", S20cpp, 101, {}, B({0x1B, '$', 0x2C, 0x01}) + "AB"},
        CasoTrecho{
            "boldCondensed",
            S10cpp,
            1,
            {negrito, comp17},
            B({0x1B, '$', 0, 0, 0x12, 0x1B, 'P', 0x0F, 0x1B, 'E'}) + "AB" + B({0x1B, 'F', 0x12, 0x1B, 'P'})}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(EscP, HeaderFollowsPageFormat) {
    const QByteArray oito = GeraEscP(UmaPagina(Formato{96, 150, Oito, S20cpp, Transliterate}));
    EXPECT_TRUE(oito.startsWith(B({0x1B, '@', 0x1B, '0', 0x1B, 'C', 96, 0x12, 0x1B, 'M', 0x0F})));
}

// Pages 1 and 3 stay blank and must still be ejected, or the text of page 2 would come out on the
// wrong sheet.
TEST(EscP, EveryPageEndsWithFormFeed) {
    Trabalho t = UmaPagina(Formato{10, 80, Seis, S10cpp, Transliterate});
    t.paginas.emplace_back(10, 80);
    t.paginas.emplace_back(10, 80);
    t.paginas[1].Escreve(2, 1, "P2", {});
    const QByteArray b = GeraEscP(t);
    EXPECT_EQ(b.count('\f'), 3);
    EXPECT_TRUE(b.endsWith("\r\n\f"));
    // The length is given because the position holds two zero bytes. The single line feed after
    // the form feed moves from row 1 to row 2.
    EXPECT_TRUE(b.contains(QByteArray("\f\r\n\x1B$\0\0P2", 9)));
}

TEST(EscP, AccentsInCodePage850WhenThePrinterHasThem) {
    Trabalho t = UmaPagina(Formato{66, 80, Seis, S10cpp, Acentuado});
    t.paginas[0].Escreve(1, 1, QString::fromUtf8("AÇÃOé"), {});
    const QByteArray b = GeraEscP(t);
    // The first sequence assigns code page 850 to a character table and ESC t selects that table;
    // the accented bytes below have their meaning only under it.
    EXPECT_TRUE(b.contains(B({0x1B, '(', 't', 3, 0, 1, 3, 0, 0x1B, 't', 1})));
    EXPECT_TRUE(b.contains(QByteArray("A") + B({0x80, 0xC7}) + "O" + B({0x82})));
}

TEST(EscP, TextRunningPastTheLastColumnIsSentButNotWhatIsPlacedOffTheForm) {
    Trabalho t = UmaPagina(Formato{3, 10, Seis, S10cpp, Transliterate});
    t.paginas[0].Escreve(1, 9, "ABCD", {});
    // From column -1 the Z would fall on column 1, inside the form, yet none of the text is sent:
    // the starting column decides for the whole text.
    t.paginas[0].Escreve(2, -1, "XYZ", {});
    t.paginas[0].Escreve(2, 0, "Q", {});
    t.paginas[0].Escreve(2, 11, "PAST", {});
    t.paginas[0].Escreve(4, 1, "BELOW", {});
    const QByteArray b = GeraEscP(t);
    // Column 9 is eight columns in, 8 x 6 = 48. C and D lie past column 10 and are still sent.
    EXPECT_TRUE(b.contains(B({0x1B, '$', 48, 0}) + "ABCD"));
    for (const char* fora : {"X", "Y", "Z", "Q", "PAST", "BELOW"}) EXPECT_FALSE(b.contains(fora)) << fora;
    EXPECT_TRUE(b.endsWith("ABCD\r\n\f"));  // the form feed follows the last row printed
}

}  // namespace

namespace {

// Rows 2 and 3 placed at 8 lines per inch on a 6-lines-per-inch job: the feeds into them go at 1/8 inch,
// the next feed and the page's end back at 1/6.
TEST(EscP, RowsOfTheirOwnSpacingSwitchItAroundThem) {
    Trabalho t = UmaPagina(Formato{10, 80, Seis, S10cpp, Transliterate});
    t.paginas[0].Escreve(1, 1, "A", {});
    t.paginas[0].Escreve(2, 1, "B", {});
    t.paginas[0].DefineEspacamento(2, Oito);
    t.paginas[0].Escreve(3, 1, "C", {});
    t.paginas[0].DefineEspacamento(3, Oito);
    t.paginas[0].Escreve(5, 1, "D", {});
    const QByteArray pos = B({0x1B, '$', 0, 0});
    // The spacing code is sent only where the spacing changes, so the feed into row 3 has none of
    // its own. ESC 2 comes before both feeds that lead through blank row 4 to row 5.
    const QByteArray esperado = B({0x1B, '@', 0x1B, '2', 0x1B, 'C', 10, 0x12, 0x1B, 'P'}) + pos + "A" +
                                B({0x1B, '0'}) + "\r\n" + pos + "B" + "\r\n" + pos + "C" + B({0x1B, '2'}) +
                                "\r\n\r\n" + pos + "D" + "\r\n\f";
    EXPECT_EQ(GeraEscP(t).toHex(' '), esperado.toHex(' '));
}

}  // namespace
