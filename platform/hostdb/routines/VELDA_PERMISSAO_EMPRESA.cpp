// VELDA.PERMISSAO_EMPRESA: 1 when the session's user may work for the company (listed in
// VELDA.EMPRESAS_PERMITIDAS, which holds the companies of the connected user), else 0.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.PERMISSAO_EMPRESA", {in("P_CODIGO_EMPRESA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return 0;
                 Binds binds{{QStringLiteral("EMPRESA"), a[0]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :EMPRESA"),
                     binds);
                 return n.toInt() > 0 ? 1 : 0;
             }),
};

}  // namespace
}  // namespace hostdb::routines
