// The text and date routines the certificate and guide layouts print with, as those layouts rely on them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <vector>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"

namespace {

TEST(RotinasTextoData, AsTheLayoutsUseThem) {
    struct Caso {
        const char* nome;
        std::function<QString()> valor;
        QString esperado;
    };
    const Caso casos[] = {
        // Each line trimmed and followed by one blank; an empty line adds one blank inside.
        {"three lines, one empty", [] { return TextoEmUmaLinha(QStringLiteral("abc\r\n\r\ndef")); }, "abc  def"},
        {"lines with blanks and tabs", [] { return TextoEmUmaLinha(QStringLiteral("  abc \t\n def  ")); }, "abc def"},
        {"empty text", [] { return TextoEmUmaLinha(QString()); }, ""},
        // Pads by the length passed in and never cuts.
        {"right-aligned", [] { return AlinhaDireita(QStringLiteral("850,250"), 15); }, "        850,250"},
        {"as long as the width", [] { return AlinhaDireita(QStringLiteral("12,00"), 5); }, "12,00"},
        {"longer than the width", [] { return AlinhaDireita(QStringLiteral("1.234,500"), 4); }, "1.234,500"},
        {"blanks counted, then trimmed", [] { return AlinhaDireita(QStringLiteral(" AB "), 6); }, "  AB"},
        {"repeated character", [] { return RepeteCaractere(QChar(42), 3); }, "***"},
        {"repeated character 0 times", [] { return RepeteCaractere(QChar(120), 0); }, ""},
        {"repeated character -1 times", [] { return RepeteCaractere(QChar(120), -1); }, ""},
        {"repeated text", [] { return RepeteTexto(QStringLiteral("X"), 4); }, "XXXX"},
        {"repeated text 0 times", [] { return RepeteTexto(QStringLiteral("*"), 0); }, ""},
        {"month name, March", [] { return NomeDoMes(3); }, "Março"},
        {"month name, December", [] { return NomeDoMes(12); }, "Dezembro"},
        {"month in words, January", [] { return MesPorExtenso(1); }, "Janeiro"},
        {"month in words, June", [] { return MesPorExtenso(6); }, "Junho"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.valor(), c.esperado) << c.nome;

    const QStringList meses = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                               "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(NomeDoMes(m), meses[m - 1]) << m;
        EXPECT_EQ(MesPorExtenso(m), meses[m - 1]) << m;
    }

    const TPartesDataHora p = DecodificaDataHora(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 7, 250)));
    EXPECT_EQ((std::vector<int>{p.Ano, p.Mes, p.Dia, p.Hora, p.Minuto, p.Segundo, p.Milissegundo}),
              (std::vector<int>{2026, 3, 10, 14, 5, 7, 250}));
}

}  // namespace
