// VELDA_PCP.NUMERO_CONTRATO(note): the number of the contract the outgoing note was sold under; Null for a
// note sold under none.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_PCP.NUMERO_CONTRATO", {in("P_SEQUENCIAL_NOTA_SAIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("N"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT NUMERO_CONTRATO FROM VELDA_PCP.CONTRATO_NOTA_SAIDA "
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
