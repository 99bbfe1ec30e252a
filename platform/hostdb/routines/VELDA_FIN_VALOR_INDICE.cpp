// VELDA_FIN.VALOR_INDICE(index, date): the factor of a money index on a date, from its quotations; an
// index without a quotation on that day (and no index) is worth 1.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.VALOR_INDICE", {in("P_CODIGO_INDICE"), in("P_DATA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull() || !a[1].isValid() || a[1].isNull()) return 1.0;
                 Binds b{{QStringLiteral("INDICE"), a[0]}, {QStringLiteral("DATA"), a[1]}};
                 const QVariant v = c.selectValue(
                     QStringLiteral("SELECT VALOR FROM VELDA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :INDICE "
                                    "AND TRUNC(DATA) = TRUNC(:DATA)"),
                     b);
                 return v.isValid() && !v.isNull() ? v : QVariant(1.0);
             }),
};

}  // namespace
}  // namespace hostdb::routines
