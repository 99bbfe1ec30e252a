// VELDA_FIN.VALOR_INDICE(index, date): the factor of a money index on a date, the latest quotation not
// after that day; the national currency (and no index) is worth 1; an index not quoted by then gives
// null, which callers that need a factor take as 1 themselves.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.VALOR_INDICE", {in("P_CODIGO_INDICE"), in("P_DATA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return 1.0;
                 const QVariant nacional = c.selectValue(QStringLiteral("SELECT MOEDA_NACIONAL FROM VELDA.CONFIG_VELDA"));
                 if (nacional.isValid() && !nacional.isNull() && nacional.toDouble() == a[0].toDouble()) return 1.0;
                 if (!a[1].isValid() || a[1].isNull()) return QVariant();
                 Binds b{{QStringLiteral("INDICE"), a[0]}, {QStringLiteral("DATA"), a[1]}};
                 const QVariant v = c.selectValue(
                     QStringLiteral("SELECT VALOR FROM VELDA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :INDICE\n"
                                    "   AND DATA = (SELECT MAX(DATA) FROM VELDA_FIN.COTACAO_INDICE\n"
                                    "                WHERE CODIGO_INDICE = :INDICE AND TRUNC(DATA) <= TRUNC(:DATA))"),
                     b);
                 return v.isValid() && !v.isNull() ? v : QVariant();
             }),
};

}  // namespace
}  // namespace hostdb::routines
