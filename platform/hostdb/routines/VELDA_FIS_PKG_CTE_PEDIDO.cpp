// VELDA_FIS.PKG_CTE_PEDIDO: the open balance of a CT-e order (its total less what was used).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", {in("P_ID_CTE_PEDIDO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return 0;
                 Binds b{{QStringLiteral("ID"), a[0]}};
                 const QVariant saldo = c.selectValue(
                     QStringLiteral("SELECT NVL(VALOR_TOTAL, 0) - NVL(VALOR_UTILIZADO, 0) FROM VELDA_FIS.CTE_PEDIDO "
                                    "WHERE ID_CTE_PEDIDO = :ID"),
                     b);
                 return saldo.isValid() ? saldo : QVariant(0);
             }),
};

}  // namespace
}  // namespace hostdb::routines
