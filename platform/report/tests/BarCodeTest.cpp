// The Code 128 bar code element: symbol values with their check character, the widths of each symbol,
// and the bars drawn across the element's box.

#include <gtest/gtest.h>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"

using namespace report;

namespace {

struct CasoCodigo {
    const char* texto;
    std::vector<int> valores;
};

class Code128 : public ::testing::TestWithParam<CasoCodigo> {};

}  // namespace

// Start B (104) or C (105), the data, the weighted sum modulo 103 and the stop (106).
TEST_P(Code128, SymbolValuesCarryTheCheckCharacter) {
    EXPECT_EQ(Code128Valores(QString::fromLatin1(GetParam().texto)), GetParam().valores);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, Code128,
    ::testing::Values(
        // 104 + 33 = 137 -> 34
        CasoCodigo{"A", {104, 33, 34, 106}},
        // 105 + 12 + 34*2 + 56*3 + 78*4 = 665 -> 47
        CasoCodigo{"12345678", {105, 12, 34, 56, 78, 47, 106}},
        // An odd number of digits goes in code set B: 104 + 17 + 18*2 + 19*3 = 214 -> 8
        CasoCodigo{"123", {104, 17, 18, 19, 8, 106}},
        // 104 + 35*1 + 1*2 + 16*3 = 189 -> 86
        CasoCodigo{"C!0", {104, 35, 1, 16, 86, 106}}));

TEST(Code128Simbolos, EverySymbolIsElevenModulesAndTheStopThirteen) {
    for (int v = 0; v < 106; ++v) {
        const std::vector<int> m = Code128Modulos({v});
        ASSERT_EQ(m.size(), 6u) << v;
        int soma = 0;
        for (int w : m) soma += w;
        EXPECT_EQ(soma, 11) << v;
    }
    const std::vector<int> stop = Code128Modulos({106});
    int soma = 0;
    for (int w : stop) soma += w;
    EXPECT_EQ(stop.size(), 7u);
    EXPECT_EQ(soma, 13);
}

TEST(Code128Simbolos, ACharacterOutsideCodeSetBIsRefused) {
    EXPECT_THROW(Code128Valores(QStringLiteral("chave\x01")), rtl::Exception);
    EXPECT_THROW(Code128Valores(QStringLiteral("ação")), rtl::Exception);
}

// The bars of "12345678" (three bars per symbol, four for the stop) fill the box from its left to its
// right edge, black and without outline.
TEST(BarCodeElement, DrawsItsBarsAcrossTheBox) {
    Report r;
    r.Detail.Height = 20;
    auto* b = r.Detail.Add<BarCode>(QStringLiteral("ppBarCode1"));
    b->Text = QStringLiteral("12345678");
    b->SetBounds(20, 5, 77, 10);
    const Document d = r.Generate();
    ASSERT_EQ(d.PageCount(), 1);
    std::vector<QRectF> barras;
    for (const Item& it : d.Pages[0].items)
        if (it.kind == Item::Rect && it.filled) barras.push_back(it.rect);
    ASSERT_EQ(barras.size(), 7u * 3 + 1);
    const double inicio = r.Page.LeftMargin + 20;
    EXPECT_NEAR(barras.front().left(), inicio, 1e-6);
    // 7 symbols: 6 x 11 modules + 13 for the stop = 79 modules; the stop ends with a bar.
    EXPECT_NEAR(barras.back().right(), inicio + 77, 1e-6);
    EXPECT_NEAR(barras.front().height(), 10, 1e-6);
    // Start C is 2-1-1-2-3-2: its first bar is two modules wide.
    EXPECT_NEAR(barras.front().width(), 2 * 77.0 / 79, 1e-6);
}

// A bar code of an empty field draws nothing.
TEST(BarCodeElement, AnEmptyTextDrawsNothing) {
    Report r;
    r.Detail.Height = 20;
    r.Detail.Add<BarCode>(QStringLiteral("ppBarCode1"))->SetBounds(0, 0, 50, 10);
    const Document d = r.Generate();
    for (const Item& it : d.Pages[0].items) EXPECT_FALSE(it.kind == Item::Rect && it.filled);
}
