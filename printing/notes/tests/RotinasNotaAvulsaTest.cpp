// The core's text routines as the stand-alone forms use them, against their documented results.

#include <gtest/gtest.h>

#include "core/U_Arquivos.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"

namespace {

TEST(RotinasNotaAvulsa, TextRoutinesGiveTheFormsTexts) {
    struct Caso {
        QString obtido, esperado;
    };
    // A "\r\n" pair becomes one blank, so two pairs leave two, while a lone "\r" or "\n" adds none
    // and blanks at the ends go. LimpaCaracteresEspeciais turns quotes into blanks but keeps "Ü",
    // which TiraAcentos reduces to "U". The aligning routines pad and never cut: nine characters
    // in a width of 8 stay nine.
    const Caso casos[] = {
        {TextoEmUmaLinha(QStringLiteral("a\r\n\r\nb")), QStringLiteral("a  b")},
        {TextoEmUmaLinha(QStringLiteral("  um \rdois\n tres ")), QStringLiteral("um dois tres")},
        {TextoEmUmaLinha(QString()), QString()},
        {LimpaCaracteresEspeciais(QStringLiteral("Ação'Ü")), QStringLiteral("Acao Ü")},
        {LimpaCaracteresEspeciais(QStringLiteral("\"ñÑß°²")), QStringLiteral(" nNbo2")},
        // The forms always join the cleaned text into one line: an empty description prints nothing.
        {TextoEmUmaLinha(LimpaCaracteresEspeciais(QString())), QString()},
        {TiraAcentos(QStringLiteral("ÀÇÜñõ£")), QStringLiteral("ACUno£")},
        {AlinhaDireita(QStringLiteral("12,50"), 8), QStringLiteral("   12,50")},
        {AlinhaDireita(QStringLiteral("123456789"), 8), QStringLiteral("123456789")},
        {AlinhaEsquerda(QStringLiteral("OBS"), 6), QStringLiteral("OBS   ")},
        {RepeteCaractere(QLatin1Char('*'), 3), QStringLiteral("***")},
        {RepeteCaractere(QLatin1Char('*'), 0), QString()},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado);
}

TEST(RotinasNotaAvulsa, TaxIdsAreWrittenFromTheirDigitsAndReplaceTheArgument) {
    // The routine writes the masked text back into its argument, so it needs a variable, not a
    // literal.
    QString cnpj = QStringLiteral("12345678000195");
    EXPECT_EQ(FormataCNPJ(cnpj), "12.345.678/0001-95");
    EXPECT_EQ(cnpj, "12.345.678/0001-95");
    // The 11 digits left after the punctuation is dropped are filled with zeros on the left to 14,
    // hence the leading "00.0".
    QString curto = QStringLiteral("12.345/0001-95");
    EXPECT_EQ(FormataCNPJ(curto), "00.012.345/0001-95");
    QString cpf = QStringLiteral("123.456.789-09");
    EXPECT_EQ(FormataCPF(cpf), "123.456.789-09");
    // A text without a single digit raises instead of giving an empty mask.
    QString sem = QStringLiteral("abc");
    EXPECT_THROW(FormataCPF(sem), rtl::Exception);
    QString ponto = QStringLiteral(".");
    EXPECT_THROW(FormataCNPJ(ponto), rtl::Exception);
}

}  // namespace
