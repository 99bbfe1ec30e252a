// VELDA.EXTENSO_INGLES: an amount in words in English, in capitals, for the export notes printed on paper
// forms: "ONE THOUSAND TWO HUNDRED THIRTY-FOUR AND 50/100" and the currency's name (VELDA_FIN.INDICE) of
// the index given, when there is one.

#include "platform/hostdb/routines/ExtensoMoeda.h"

namespace hostdb::routines {
namespace {

const char* const kUnidades[] = {"",        "ONE",     "TWO",       "THREE",    "FOUR",
                                 "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                 "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                 "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const char* const kDezenas[] = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

// 1 to 999.
QString Grupo(int n) {
    QStringList partes;
    if (n / 100 > 0) partes << QString::fromLatin1(kUnidades[n / 100]) + QStringLiteral(" HUNDRED");
    const int r = n % 100;
    if (r > 0 && r < 20)
        partes << QString::fromLatin1(kUnidades[r]);
    else if (r >= 20)
        partes << QString::fromLatin1(kDezenas[r / 10]) +
                      (r % 10 ? QStringLiteral("-") + QString::fromLatin1(kUnidades[r % 10]) : QString());
    return partes.join(QLatin1Char(' '));
}

QString Numero(qint64 n) {
    if (n == 0) return QStringLiteral("ZERO");
    QStringList partes;
    const std::pair<qint64, const char*> escalas[] = {
        {1000000000, " BILLION"}, {1000000, " MILLION"}, {1000, " THOUSAND"}};
    for (const auto& [escala, nome] : escalas)
        if (n >= escala) {
            partes << Numero(n / escala) + QString::fromLatin1(nome);
            n %= escala;
        }
    if (n > 0) partes << Grupo(int(n));
    return partes.join(QLatin1Char(' '));
}

const RoutineRegistrar registrar{extensoMoeda("VELDA.EXTENSO_INGLES", Numero, "AND")};

}  // namespace
}  // namespace hostdb::routines
