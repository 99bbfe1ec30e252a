// VELDA_FIN.PKG_TIPO_BAIXA: whether the connected user may use a settlement type (granted in
// VELDA_FIN.TIPO_BAIXA_USUARIO), 1 or 0.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {in("P_CODIGO_TIPO_BAIXA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return 0;
                 Binds binds{{QStringLiteral("TIPO"), a[0]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :TIPO "
                                    "AND USUARIO = USER"),
                     binds);
                 return n.toInt() > 0 ? 1 : 0;
             }),
};

}  // namespace
}  // namespace hostdb::routines
