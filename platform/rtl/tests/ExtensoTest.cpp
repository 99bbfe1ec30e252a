/*
 * Checks numbers and money amounts written out in Portuguese words, first as plain whole numbers,
 * then with the default currency words and with blank ones.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Extenso.h"

using namespace rtl;

namespace {

// After the thousands, "e" joins a last group that is below 100 or a round hundred (1001, 1100,
// 2500), but not one like 234 in 1234.
TEST(Extenso, WholeNumbers) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "zero"},
        {1, "um"},
        {15, "quinze"},
        {21, "vinte e um"},
        {100, "cem"},
        {101, "cento e um"},
        {999, "novecentos e noventa e nove"},
        {1000, "mil"},
        {1001, "mil e um"},
        {1100, "mil e cem"},
        {1234, "mil duzentos e trinta e quatro"},
        {2500, "dois mil e quinhentos"},
        {1000000, "um milhão"},
        {2000001, "dois milhões e um"},
        {1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
        {3000000000, "três bilhões"},
    };
    for (const auto& [n, words] : cases) EXPECT_EQ(NumeroPorExtenso(n).toStdString(), words) << n;
}

TEST(Extenso, MoneyWithTheCurrencyWords) {
    const std::pair<double, const char*> cases[] = {
        {1, "um real"},
        {2, "dois reais"},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {1.01, "um real e um centavo"},
        {0, "zero reais"},
        {1000000, "um milhão de reais"},
        {2000000.1, "dois milhões de reais e dez centavos"},
        {0.125, "treze centavos"},  // halves away from zero
        {10.999, "onze reais"},
        {-5, "menos cinco reais"},
    };
    TExtenso extenso;
    for (const auto& [value, words] : cases) {
        extenso.SetValue(value);
        EXPECT_EQ(extenso.Text().toStdString(), words) << value;
    }
}

TEST(Extenso, BlankCurrencyWordsGivePlainNumbers) {
    TExtenso extenso;
    // Blank words also drop the "de" after a million, yet the cents are still spoken: 2.5 gives
    // "dois e cinquenta".
    extenso.SetCurrency({" ", " ", " ", " "});
    extenso.SetValue(25);
    EXPECT_EQ(extenso.Text(), "vinte e cinco");
    extenso.SetValue(1000000);
    EXPECT_EQ(extenso.Text(), "um milhão");
    extenso.SetValue(2.5);
    EXPECT_EQ(extenso.Text(), "dois e cinquenta");
}

}  // namespace
