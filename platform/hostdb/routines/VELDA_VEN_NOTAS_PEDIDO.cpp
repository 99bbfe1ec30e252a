// VELDA_VEN.NOTAS_PEDIDO(order): the numbers of the order's outgoing notes, in number order, separated
// by ", "; Null when it has none.

#include <QStringList>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_VEN.NOTAS_PEDIDO", {in("P_SEQUENCIAL_PEDIDO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 auto st = c.prepare(QStringLiteral("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                                    "AND NOTA_SAIDA IS NOT NULL ORDER BY NOTA_SAIDA"));
                 st->bind(QStringLiteral("PEDIDO"), a[0]);
                 st->execute();
                 QStringList notas;
                 while (st->next()) notas << st->value(0).toString();
                 if (notas.isEmpty()) return {};
                 return notas.join(QStringLiteral(", "));
             }),
};

}  // namespace
}  // namespace hostdb::routines
