// VELDA_FIN.DESCRICAO_REPRESENTANTE(agent): the sales agent's corporate name; Null for an unknown agent.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.DESCRICAO_REPRESENTANTE", {in("P_CODIGO_REPRESENTANTE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("R"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_FIN.REPRESENTANTE "
                                                     "WHERE CODIGO_REPRESENTANTE = :R"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
