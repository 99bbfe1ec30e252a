/*
 * Builds the routine that writes an amount in words, leaving the language to the porExtenso and
 * conector it is given.
 */
#include "platform/hostdb/routines/ExtensoMoeda.h"

#include <cmath>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"

namespace hostdb::routines {

// The lambda keeps conector as a bare pointer, so the text must outlive the routine, as a string
// literal does.
Routine extensoMoeda(const char* nome, QString (*porExtenso)(qint64), const char* conector) {
    return function(
        nome, {in("P_VALOR"), in("P_CODIGO_INDICE")},
        [porExtenso, conector](Connection& c, RoutineArgs& a) -> QVariant {
            if (!a[0].isValid() || a[0].isNull()) return {};
            // The sign is dropped, and rounding comes before the split: 1.999 becomes 200 cents,
            // hence 2 and no cents part.
            const qint64 centavos = std::llround(std::fabs(a[0].toDouble()) * 100);
            QString texto = porExtenso(centavos / 100);
            if (centavos % 100)
                texto += QLatin1Char(' ') + QLatin1String(conector) +
                         QStringLiteral(" %1/100").arg(centavos % 100, 2, 10, QLatin1Char('0'));
            if (a[1].isValid() && !a[1].isNull()) {
                Binds b{{QStringLiteral("I"), a[1]}};
                const QVariant moeda = c.selectValue(
                    QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :I"), b);
                // An index without a description leaves the amount without a currency name.
                if (moeda.isValid() && !moeda.toString().trimmed().isEmpty())
                    texto += QLatin1Char(' ') + moeda.toString().trimmed().toUpper();
            }
            return texto;
        });
}

}  // namespace hostdb::routines
