// VELDA.VALIDA_GTIN: 1 when the GTIN (8, 12, 13 or 14 digits) has the right check digit, else 0.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

int validaGtin(const QString& gtin) {
    const QString g = gtin.trimmed();
    if (!(g.size() == 8 || g.size() == 12 || g.size() == 13 || g.size() == 14)) return 0;
    for (QChar c : g)
        if (!c.isDigit()) return 0;
    // Weights 3 and 1 alternate from the digit next to the check digit.
    int soma = 0;
    for (qsizetype i = g.size() - 2, peso = 3; i >= 0; --i, peso = peso == 3 ? 1 : 3) soma += g[i].digitValue() * peso;
    return (10 - soma % 10) % 10 == g.back().digitValue() ? 1 : 0;
}

const RoutineRegistrar registrar{
    function("VELDA.VALIDA_GTIN", {in("P_GTIN")},
             [](Connection&, RoutineArgs& a) -> QVariant { return validaGtin(a[0].toString()); }),
};

}  // namespace
}  // namespace hostdb::routines
