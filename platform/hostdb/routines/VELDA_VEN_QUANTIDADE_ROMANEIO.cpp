// VELDA_VEN.QUANTIDADE_NOTAS_ROMANEIO and VELDA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO: how many notes (not
// cancelled) and how many orders (not cancelled) a loading list holds.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Both functions are registered while static objects are built, and share no state: each binds its
// single argument as :R and returns one COUNT(*) read through the caller's connection.
const RoutineRegistrar registrar{
    function("VELDA_VEN.QUANTIDADE_NOTAS_ROMANEIO", {in("P_SEQUENCIAL_ROMANEIO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("R"), a[0]}};
                 // NVL keeps notes whose SITUACAO is null: a bare NULL <> 'C' is unknown and would
                 // drop them. Statuses null, 'I' and 'C' count as 2.
                 return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :R "
                                                     "AND NVL(SITUACAO, ' ') <> 'C'"),
                                      b);
             }),
    function("VELDA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", {in("P_SEQUENCIAL_ROMANEIO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("R"), a[0]}};
                 // A null or unmatched list number equals no row, so the count is 0, not null.
                 return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R "
                                                     "AND NVL(SITUACAO, ' ') <> 'C'"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
