// VELDA.EXTENSO_INGLES: an amount in words in English, in capitals, for the export notes printed on paper
// forms: "ONE THOUSAND TWO HUNDRED THIRTY-FOUR AND 50/100" and the currency's name (VELDA_FIN.INDICE) of
// the index given, when there is one.

#include <cmath>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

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

const RoutineRegistrar registrar{
    function("VELDA.EXTENSO_INGLES", {in("P_VALOR"), in("P_CODIGO_INDICE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const qint64 centavos = std::llround(std::fabs(a[0].toDouble()) * 100);
                 QString texto = Numero(centavos / 100);
                 if (centavos % 100)
                     texto += QStringLiteral(" AND %1/100").arg(centavos % 100, 2, 10, QLatin1Char('0'));
                 if (a[1].isValid() && !a[1].isNull()) {
                     Binds b{{QStringLiteral("I"), a[1]}};
                     const QVariant moeda = c.selectValue(
                         QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :I"),
                         b);
                     if (moeda.isValid() && !moeda.toString().trimmed().isEmpty())
                         texto += QLatin1Char(' ') + moeda.toString().trimmed().toUpper();
                 }
                 return texto;
             }),
};

}  // namespace
}  // namespace hostdb::routines
