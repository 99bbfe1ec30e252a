// VELDA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(occurrence type): 1 when the session's user may record
// occurrences of that type (a row of VELDA_FIN.OCORRENCIA_PAGAR_USUARIO), 0 otherwise.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", {in("P_ID_OCORRENCIA_PAGAR")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("ID"), a[0]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.OCORRENCIA_PAGAR_USUARIO\n"
                                    " WHERE ID_OCORRENCIA_PAGAR = :ID AND UPPER(TRIM(USUARIO)) = UPPER(TRIM(USER))"),
                     b);
                 return qlonglong(n.toLongLong() > 0 ? 1 : 0);
             }),
};

}  // namespace
}  // namespace hostdb::routines
