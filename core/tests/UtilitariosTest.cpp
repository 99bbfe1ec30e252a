/*
 * Pins the exact results of the general text, number, date, check digit, hash and encoding helpers
 * on fixed inputs, mostly as tables of input and expected output. The tables concentrate on edges:
 * empty text, wrong lengths, ties in rounding and characters outside a conversion table. Refusals
 * take two forms that callers depend on, a fallback result such as false or the given default, and
 * rtl::EConvertError where a digit was required. No database is needed. The one test that changes
 * the shared format settings puts them back itself.
 */
#include "core/U_Utilitarios.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <cmath>
#include <ostream>

// Readable texts in failure messages.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A tab at either end stays, so these routines are no substitute for QString::trimmed, which
// removes every kind of white space.
TEST(Utilitarios, TrimRoutinesTouchOnlySpaces) {
    EXPECT_EQ(TrimTexto("   ab  "), "ab");
    EXPECT_EQ(TiraEspacosEsquerda("  a b "), "a b ");
    EXPECT_EQ(TiraEspacosDireita("  a b "), "  a b");
    EXPECT_EQ(TrimTexto("\tab\t"), "\tab\t");
    EXPECT_EQ(TrimTexto("    "), "");
}

// The fill is counted from the text as the caller gave it, before trimming.
TEST(Utilitarios, PaddingCountsTheTextAsGiven) {
    // The routines share one signature, so a function pointer lets a single table drive them. "
    // ab" to width 5 gets 5 - 3 = 2 blanks in front of the trimmed "ab", which makes 4 characters
    // and not 5. Text at or over the width is never cut, but it is still trimmed: " abc " to width
    // 3 gives "abc".
    struct Case {
        const char* routine;
        QString (*pad)(const QString&, int);
        QString text;
        int width;
        QString expected;
    } cases[] = {
        {"AlinhaDireita", AlinhaDireita, "ab", 5, "   ab"},
        {"AlinhaDireita", AlinhaDireita, " ab", 5, "  ab"},
        {"AlinhaDireita", AlinhaDireita, " ab ", 5, " ab"},
        {"AlinhaDireita", AlinhaDireita, "abcdef", 3, "abcdef"},
        {"AlinhaDireita", AlinhaDireita, " abc ", 3, "abc"},
        {"AlinhaEsquerda", AlinhaEsquerda, "ab", 5, "ab   "},
        {"AlinhaEsquerda", AlinhaEsquerda, "ab  ", 5, "ab "},
        {"AlinhaEsquerda", AlinhaEsquerda, "abcdef", 2, "abcdef"},
        {"ZerosEsquerda", ZerosEsquerda, "123", 7, "0000123"},
        {"ZerosEsquerda", ZerosEsquerda, " 123", 7, "000123"},
        {"ZerosEsquerda", ZerosEsquerda, "12345678", 7, "12345678"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pad(c.text, c.width), c.expected) << c.routine << "('" << c.text.toStdString() << "', " << c.width << ")";
    }
}

// Zero and negative counts give an empty text. ApagaTrecho counts positions from 1, so 2 and 3
// remove "bcd" from "abcdef". A length past the end removes what is there, and a start of 0 or
// beyond the text changes nothing.
TEST(Utilitarios, RepetitionAndSmallEdits) {
    EXPECT_EQ(RepeteCaractere('-', 3), "---");
    EXPECT_EQ(RepeteCaractere('-', 0), "");
    EXPECT_EQ(RepeteCaractere('-', -2), "");
    EXPECT_EQ(RepeteTexto("ab", 3), "ababab");
    EXPECT_EQ(RepeteTexto("ab", -1), "");
    EXPECT_EQ(Espacos(2), "  ");
    EXPECT_EQ(Espacos(-1), "");
    EXPECT_EQ(SubstituiCaractere("a.b.c", '.', ","), "a,b,c");
    EXPECT_EQ(ApagaTrecho("abcdef", 2, 3), "aef");
    EXPECT_EQ(ApagaTrecho("abcdef", 5, 10), "abcd");
    EXPECT_EQ(ApagaTrecho("abcdef", 0, 2), "abcdef");
    EXPECT_EQ(ApagaTrecho("abcdef", 7, 1), "abcdef");
}

// One blank is added per gap from the left until the width is reached, and what is still missing
// goes into the last gap. "a b c" to width 9 lacks 4: each of its two gaps gets one, and the last
// gap takes the other 2 as well.
TEST(Utilitarios, JustificaTextoWidensBetweenWordsToTheWidth) {
    struct Caso {
        const char* texto;
        int largura;
        const char* esperado;
    } casos[] = {
        {"a b c", 7, "a  b  c"},
        {"ab c", 7, "ab    c"},      // no blank left: the rest into the last gap
        {"abc", 7, "abc"},           // no blank: as it is
        {"abcdefgh", 5, "abcde"},    // longer: cut
        {"a b", 3, "a b"},           // as long: as it is
        {"a b c d", 9, "a  b  c d"},    // the width reached before the last gap
        {"a b c", 9, "a  b    c"},      // every gap once, the rest into the last one
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString r = JustificaTexto(QString::fromLatin1(c.texto), c.largura);
        EXPECT_EQ(r, QString::fromLatin1(c.esperado));
    }
}

// Numero15Digitos drops everything but digits and brings the rest to 15 positions: 14 digits gain
// one zero in front, and 20 digits lose their leading ones. Text without digits becomes fifteen
// zeros.
TEST(Utilitarios, DigitsAndFifteenDigitNumbers) {
    EXPECT_EQ(SomenteDigitos("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(SomenteDigitos("abc"), "");
    EXPECT_EQ(Numero15Digitos("abc"), "000000000000000");
    EXPECT_EQ(Numero15Digitos("12.345.678/0001-90"), "012345678000190");
    EXPECT_EQ(Numero15Digitos("00000000000000000042"), "000000000000042");
}

TEST(Utilitarios, TiraAcentosTable) {
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {"ÀÁÂÃÄ àáâãä", "AAAAA aaaaa"},
        {"ÈÉÊË èéêë", "EEEE eeee"},
        {"ÌÍÎÏ ìíîï", "IIII iiii"},
        {"ÒÓÔÕÖ òóôõö", "OOOOO ooooo"},
        {"ÙÚÛÜ ùúûü", "UUUU uuuu"},
        {"Ç ç Ñ ñ", "C c N n"},
        {"São João", "Sao Joao"},
        // Outside the table: kept.
        {"Å Æ Ð Ø Ý ß ÿ å æ", "Å Æ Ð Ø Ý ß ÿ å æ"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TiraAcentos(c.in), c.out) << c.in.toStdString();
}

// Not interchangeable with TiraAcentos: here Å and Æ become A while Ü and ü stay, and there it is
// the other way round. One character replaces one character, so Æ gives a single A and columns of
// fixed width keep their positions.
TEST(Utilitarios, LimpaCaracteresEspeciaisTable) {
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {"", " "},
        {"\"'£¤©¬±¶¼½¾¿Þþ÷\u201D\u2020\u2021", QString(18, ' ')},
        {"¡¢¥¦ª§°º²³µ", "Icyaaooo23u"},
        {"ÀÁÂÃÄÅÆ", "AAAAAAA"},
        {"ÇÈÉÊËÌÍÎÏÐÑ", "CEEEEIIIIDN"},
        {"ÒÓÔÕÖØÙÚÛÝ\u0178ß", "OOOOOOUUUYYb"},
        {"àáâãäåæçèéêë", "aaaaaaaceeee"},
        {"ìíîïñòóôõöøùúûýÿ", "iiiinoooooouuuyy"},
        {"\u0152\u0153\u0160\u017D\u017E\u0192", "RSSZzf"},
        // Not in the table: kept as they are.
        {"Üüð×\u201C\r\n", "Üüð×\u201C\r\n"},
        {"Pão d'Água nº 5", "Pao d Agua no 5"},
    };
    for (const auto& c : cases) {
        const QString out = LimpaCaracteresEspeciais(c.in);
        EXPECT_EQ(out, c.out) << c.in.toStdString();
        // Empty input is the exception to the equal length, since it comes back as one blank.
        if (!c.in.isEmpty()) {
            EXPECT_EQ(out.size(), c.in.size());
        }
    }
}

// Months outside 1 to 12 raise and do not return an empty name.
TEST(Utilitarios, MesPorExtenso) {
    EXPECT_EQ(MesPorExtenso(1), "Janeiro");
    EXPECT_EQ(MesPorExtenso(3), QStringLiteral("Março"));
    EXPECT_EQ(MesPorExtenso(12), "Dezembro");
    EXPECT_THROW(MesPorExtenso(0), rtl::EConvertError);
    EXPECT_THROW(MesPorExtenso(13), rtl::EConvertError);
}

// The second argument comes back for text that is not a number, and -1 is used because no valid
// case yields it. The words nan and inf count as invalid too, so they cannot slip into later
// arithmetic.
TEST(Utilitarios, TextoParaNumeroReadsBrazilianNumbers) {
    struct Case {
        QString text;
        double expected;
    } cases[] = {
        {"1.234,56", 1234.56}, {"0,5", 0.5},  {"-12,75", -12.75}, {"1.000.000", 1000000.0},
        {" 42 ", 42.0},        {"abc", -1.0}, {"", -1.0},         {"1,2,3", -1.0},
        {"nan", -1.0},         {"inf", -1.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextoParaNumero(c.text, -1.0), c.expected) << c.text.toStdString();
}

TEST(Utilitarios, TextoParaNumeroFollowsTheSessionSeparator) {
    // A copy, not a reference: the settings are shared by the program and must be restored at the
    // end, or later tests would read numbers with swapped separators.
    const rtl::TFormatSettings saved = rtl::FormatSettings();
    rtl::FormatSettings().DecimalSeparator = u'.';
    rtl::FormatSettings().ThousandSeparator = u',';
    EXPECT_DOUBLE_EQ(TextoParaNumero("12.5", -1.0), 12.5);
    // The thousands separator is not simply dropped: "12,5" is refused and not read as 125.
    EXPECT_DOUBLE_EQ(TextoParaNumero("12,5", -1.0), -1.0);
    rtl::FormatSettings() = saved;
}

// A tie goes to the even neighbour: 0.125 becomes 0.12 and 0.375 becomes 0.38. Both are exact in
// binary, so they are true ties, and negative values mirror the positive ones.
TEST(Utilitarios, ArredondaDecimaisTiesToEven) {
    struct Case {
        int decimals;
        double value;
        double expected;
    } cases[] = {
        {2, 0.125, 0.12},  {2, 0.375, 0.38}, {2, -0.125, -0.12}, {0, 2.5, 2.0},     {0, 3.5, 4.0},
        {0, -2.5, -2.0},   {1, 0.25, 0.2},   {1, 0.75, 0.8},     {2, 1.0049, 1.0},  {2, 1.0051, 1.01},
        {4, 1.23456, 1.2346}, {4, 2.00015, 2.0002}, {3, 10.0, 10.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ArredondaDecimais(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
    }
}

// The decimal value a double stands for is rounded, not its binary neighbour: 0.575 is 0.57499999... and
// 2.675 is 2.67499999... in binary, and 18.025 is 18.02500000000000213...
TEST(Utilitarios, ArredondaDecimaisRoundsTheDecimalValue) {
    // Products and quotients are included because their results carry binary residue: 4.6 * 12.5 /
    // 100 stands for 0.575 and must give 0.58, and 20.6 * 0.875 stands for 18.025, a tie that goes
    // to the even 18.02.
    struct Case {
        int decimals;
        double value, expected;
    } cases[] = {
        {2, 0.575, 0.58},  {2, 2.675, 2.68},        {2, 18.025, 18.02},  {2, 1.005, 1.0},      {2, 1.015, 1.02},
        {2, -2.675, -2.68}, {2, 4.6 * 12.5 / 100, 0.58}, {2, 5.75 * 10 / 100, 0.58}, {2, 20.6 * 0.875, 18.02},
        {2, 918 + 64.18, 982.18}, {3, 100.3 - 30.1, 70.2}, {4, 1.15 / 0.46, 2.5},
    };
    for (const auto& c : cases) {
        // Exact equality is intended: the result must be the very double that the decimal literal
        // denotes, with no residue left for later comparisons.
        EXPECT_EQ(ArredondaDecimais(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
    }
}

// Cuts toward zero, so -1.239 gives -1.23. Plain scaling would fail here: 0.29 * 100 is
// 28.999999999999996 in binary and would be cut to 0.28, and 0.1 + 0.7 lies just under 0.8 and
// would give 0.79.
TEST(Utilitarios, TruncaDecimaisCutsTheDecimalValue) {
    struct Case {
        int decimals;
        double value, expected;
    } cases[] = {
        {4, 12.34567, 12.3456}, {4, 1.0001, 1.0001}, {2, 0.29, 0.29},  {2, -1.239, -1.23}, {0, 7.9, 7},
        {2, 5, 5},              {3, 100.3 - 30.1, 70.2}, {4, 1.15 / 0.46, 2.5}, {4, 0.35 / 0.14, 2.5},
        {2, 0.1 + 0.7, 0.8},    {3, 70.2019, 70.201},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncaDecimais(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
    }
}

// Both sides are brought to the scale before comparing, but ties go away from zero here, unlike in
// ArredondaDecimais: 2.5 without decimals equals 3, and -0.005 at two decimals counts as -0.01 and
// lies below 0. The last case checks that one cent still shows next to 1e12.
TEST(Utilitarios, ComparaDecimaisComparesAtTheScale) {
    struct Case {
        int decimals;
        double a, b;
        int expected;
    } cases[] = {
        {2, 918 + 64.18, 982.18, 0}, {2, 918 + 64.19, 982.18, 1},  {2, 982.17, 982.18, -1}, {3, 70.2, 100.3 - 30.1, 0},
        {3, 70.201, 100.3 - 30.1, 1}, {3, 5.1 + 16.1, 21.2, 0},     {3, 5.1 + 16.11, 21.2, 1}, {2, 0.1 + 0.2, 0.3, 0},
        {2, -0.005, 0, -1},           {2, 0.004, 0, 0},             {0, 2.5, 3, 0},           {2, 1e12 + 0.01, 1e12, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComparaDecimais(c.decimals, c.a, c.b), c.expected) << c.decimals << " " << c.a << " " << c.b;
    }
}

TEST(Utilitarios, DatesAndVariants) {
    const TPartesDataHora p = DecodificaDataHora(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250)));
    EXPECT_EQ(p.Ano, 2024);
    EXPECT_EQ(p.Mes, 2);
    EXPECT_EQ(p.Dia, 29);
    EXPECT_EQ(p.Hora, 13);
    EXPECT_EQ(p.Minuto, 45);
    EXPECT_EQ(p.Segundo, 7);
    EXPECT_EQ(p.Milissegundo, 250);
    EXPECT_EQ(PrimeiroDiaMes(QDate(2024, 2, 29)), QDate(2024, 2, 1));
    // The overload for a date with time also resets the time to midnight, so the result can serve
    // as the start of a period.
    EXPECT_EQ(PrimeiroDiaMes(QDateTime(QDate(2024, 12, 31), QTime(23, 59))), QDateTime(QDate(2024, 12, 1), QTime(0, 0)));
    EXPECT_EQ(NvlVariant(QVariant(), 5), QVariant(5));
    // A variant that has a type but no value counts as null. The 0 and the empty string below are
    // values and are kept.
    EXPECT_EQ(NvlVariant(QVariant(QMetaType::fromType<QString>()), "x"), QVariant("x"));
    EXPECT_EQ(NvlVariant(0, 5), QVariant(0));
    EXPECT_EQ(NvlVariant(QString(""), "x"), QVariant(QString("")));
}

// Digits are weighted from the right, 2 and 1 in turn for modulus 10 and 2 to 9 for modulus 11.
// "123456789" gives 43 with modulus 10, remainder 3 and digit 7; with modulus 11 it gives 202,
// remainder 4 and again 7. A modulus other than these two gives 0.
TEST(CheckDigits, Modulo10ou11) {
    struct Case {
        QString digits;
        int modulus;
        int expected;
    } cases[] = {
        {"123456789", 10, 7},
        {"123456789", 11, 7},
        {"1.234.567-89", 10, 7},  // non-digits are skipped and take no weight
        {"1.234.567-89", 11, 7},
        {"", 10, 0},
        {"0000", 11, 0},          // sum below 1
        {"5", 10, 9},             // 5*2 = 10 contributes 1 + 0, r = 1 -> 9
        {"19", 10, 0},            // 9*2=18 -> 9, 1*1 = 1, sum 10, r = 0
        {"1", 11, 9},             // 1*2 = 2, r = 2 -> 9
        {"5", 11, 1},             // 5*2 = 10, r = 10 -> 1
        {"6", 11, 0},             // 12 mod 11 = 1 -> 0
        {"123456789", 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DVModulo10ou11(c.digits, c.modulus), c.expected) << c.digits.toStdString() << " mod " << c.modulus;
    }
}

TEST(CheckDigits, Modulo11WithHighestWeightAndAccount) {
    EXPECT_EQ(DVModulo11("123456789", 9, false), "7");
    // With true the remainder itself comes back: the sum is 202, 202 mod 11 is 4, and the call
    // with false turns that into 11 - 4 = 7.
    EXPECT_EQ(DVModulo11("123456789", 9, true), "4");
    // Highest weight 7: weights 2..7 then 2, 3, 4 for the last three.
    // 9*2+8*3+7*4+6*5+5*6+4*7+3*2+2*3+1*4 = 174, 174 mod 11 = 9 -> 2
    EXPECT_EQ(DVModulo11("123456789", 7, false), "2");
    EXPECT_EQ(DVModulo11("0", 9, false), "0");
    // Unlike DVModulo10ou11, which skips other characters, this routine raises on them.
    EXPECT_THROW(DVModulo11("12a4", 9, false), rtl::EConvertError);

    // The weights run from 2 to 7 from the right and start over at 2 for the seventh digit: 14 +
    // 18 + 20 + 20 + 18 + 14 + 2 = 106, remainder 7, digit 4.
    EXPECT_EQ(DVModulo11Conta("1234567"), "4");
    // Padded to seven digits on the left: "0000123" -> 1*4 + 2*3 + 3*2 = 16, r = 5 -> 6
    EXPECT_EQ(DVModulo11Conta("123"), "6");
    EXPECT_EQ(DVModulo11Conta("0000000"), "0");
    EXPECT_THROW(DVModulo11Conta("12-45"), rtl::EConvertError);
}

// The check digit is the fifth of the 44 positions and covers the others, so a change there or in
// the last position is noticed. A wrong length simply gives false, while a letter in a code of
// full length raises.
TEST(CheckDigits, BankSlipBarcode) {
    struct Case {
        QString code;
        bool valid;
    } cases[] = {
        {"00193373700000001000500940144816060680935031", true},
        {"00194373700000001000500940144816060680935031", false},
        {"00193373700000001000500940144816060680935032", false},
        // Remainder 1 and 0: the expected digit is 1.
        {"00191373700000001000500940144816060680935002", true},
        {"00190373700000001000500940144816060680935002", false},
        {"00191373700000001000500940144816060680935007", true},
        {"0019337370000000100050094014481606068093503", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidaDVCodigoBarras(c.code), c.valid) << c.code.toStdString();
    EXPECT_THROW(ValidaDVCodigoBarras("0019337370000000100050094014481606068093503X"), rtl::EConvertError);
}

TEST(CheckDigits, TypedLine) {
    // The typed form of the first barcode above, with its parts rearranged and three more check
    // digits. In the first field, 001905009 weighted 2 and 1 from the right adds up to 25,
    // remainder 5, so its digit is 5.
    const QString valid = "00190500954014481606906809350314337370000000100";
    EXPECT_TRUE(ValidaLinhaDigitavel(valid));
    // Each field's check digit (positions 10, 21 and 32) is checked on its own.
    for (int position : {10, 21, 32}) {
        QString wrong = valid;
        // The next digit, with 9 turning into 0, keeps the line numeric, so the result is false
        // and not an exception.
        wrong[position - 1] = QChar(u'0' + (wrong[position - 1].unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(ValidaLinhaDigitavel(wrong)) << position;
    }
    // Fields 4 and 5 are not checked.
    QString other = valid;
    // Index 32 holds the barcode's own check digit and index 46 the last digit of the line. A true
    // result therefore does not vouch for either of them; ValidaDVCodigoBarras covers that on the
    // barcode.
    other[32] = u'0';
    other[46] = u'9';
    EXPECT_TRUE(ValidaLinhaDigitavel(other));
    EXPECT_FALSE(ValidaLinhaDigitavel(valid.left(46)));
    QString letter = valid;
    // The letter sits in the part without a check digit and still raises, so every position must
    // be a digit.
    letter[40] = u'x';
    EXPECT_THROW(ValidaLinhaDigitavel(letter), rtl::EConvertError);
}

// The digest is 20 raw bytes, and DigestParaHex writes it in lower case. The 56-character text
// matters because its padding no longer fits into one 64-byte block, and the 1000 letters span
// many blocks.
TEST(Hash, Sha1Vectors) {
    struct Case {
        QString text;
        QString hex;
    } cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {QString(1000, 'a'), "291e9a6c66994949b57ba5e650361e98fc36b1ba"},
    };
    for (const auto& c : cases) {
        const QByteArray digest = CalculaSHA1(c.text);
        EXPECT_EQ(digest.size(), 20);
        EXPECT_EQ(DigestParaHex(digest), c.hex) << c.text.left(10).toStdString();
    }
}

// "Man" splits into the six-bit values 19, 22, 5 and 46, which are J, M, 5 and k in this alphabet,
// where digits come before letters. Nothing is appended to fill up the last group.
TEST(Hash, Codifica64UsesItsOwnSymbolOrderWithoutPadding) {
    EXPECT_EQ(Codifica64("Man"), "JM5k");
    EXPECT_EQ(Codifica64("M"), "JG");
    EXPECT_EQ(Codifica64(""), "");
    // Same bit grouping as published Base64, only the symbols differ.
    const QByteArray standard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const QByteArray own = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    // Lengths of 1, 2 and 3 cover each way the final group can end. The long text runs over many
    // groups.
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"),
                               QStringLiteral("chave 35240112345678000190550010000001231000001234")}) {
        QByteArray expected = text.toLatin1().toBase64(QByteArray::OmitTrailingEquals);
        // Each standard symbol is replaced by the one at the same index in the other alphabet, so
        // the expected text does not depend on the routine under test.
        for (char& c : expected) c = own[standard.indexOf(c)];
        EXPECT_EQ(Codifica64(text), QString::fromLatin1(expected)) << text.toStdString();
    }
}

// The name and folder of the binary depend on the build, so the test asks just for an absolute
// path to something that exists.
TEST(Utilitarios, CaminhoModuloIsThisBinary) {
    const QFileInfo info(CaminhoModulo());
    EXPECT_TRUE(info.isAbsolute());
    EXPECT_TRUE(info.exists());
}

// Letters, digits and - . _ ~ stay; the rest becomes % and upper-case hex for each UTF-8 byte, so
// ã takes two groups. A blank is written as %20, and a plus sign as %2B so that it cannot be read
// back as a blank.
TEST(Hash, CodificaURLEncodesEveryByteThatCouldStartAnotherField) {
    EXPECT_EQ(CodificaURL("abc-._~XYZ09"), "abc-._~XYZ09");
    EXPECT_EQ(CodificaURL("a b&c=d+e"), "a%20b%26c%3Dd%2Be");
    EXPECT_EQ(CodificaURL("São\r\n"), "S%C3%A3o%0D%0A");
    EXPECT_EQ(CodificaURL(""), "");
}

// The euro sign and curly quotes take the single bytes 80, 93 and 94, where this code page differs
// from Latin-1. A character without a place in it becomes a question mark, so the length is kept
// but the text cannot be recovered. A carriage return passes unchanged.
TEST(Texto, CodificaWindows1252WritesTheAnsiCodePage) {
    EXPECT_EQ(CodificaWindows1252(QStringLiteral("NOTA|\r")), QByteArray("NOTA|\r"));
    EXPECT_EQ(CodificaWindows1252(QStringLiteral("Sé€“”")), QByteArray("S\xE9\x80\x93\x94"));
    EXPECT_EQ(CodificaWindows1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}
