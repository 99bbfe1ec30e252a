// VELDA_MAT.TIPO_ALCADA(year, number) and VELDA_MAT.SEQUENCIAL_ALCADA(year, number): the approval kind
// ("N" by level, "E" special) and the approval level of a purchase order, as stored on the order; Null
// for an order that does not exist.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant ColunaOrdem(Connection& c, RoutineArgs& a, const QString& coluna) {
    for (const QVariant& v : {a[0], a[1]})
        if (!v.isValid() || v.isNull()) return QVariant();
    Binds b{{QStringLiteral("ANO"), a[0]}, {QStringLiteral("NUMERO"), a[1]}};
    return c.selectValue(
        QStringLiteral("SELECT ") + coluna +
            QStringLiteral(" FROM VELDA_MAT.ORDEM_COMPRA "
                           "WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"),
        b);
}

const RoutineRegistrar registrar{
    function("VELDA_MAT.TIPO_ALCADA", {in("P_ANO_ORDEM_COMPRA"), in("P_NUMERO_ORDEM_COMPRA")},
             [](Connection& c, RoutineArgs& a) { return ColunaOrdem(c, a, QStringLiteral("TIPO_ALCADA")); }),
    function(
        "VELDA_MAT.SEQUENCIAL_ALCADA", {in("P_ANO_ORDEM_COMPRA"), in("P_NUMERO_ORDEM_COMPRA")},
        [](Connection& c, RoutineArgs& a) { return ColunaOrdem(c, a, QStringLiteral("SEQUENCIAL_ALCADA")); }),
};

}  // namespace
}  // namespace hostdb::routines
