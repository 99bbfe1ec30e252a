// VELDA_VEN.PKG_NOTA_SAIDA: the date a company bills on (the server's date, without time).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA")},
             [](Connection& c, RoutineArgs&) -> QVariant {
                 return c.selectValue(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL"));
             }),
};

}  // namespace
}  // namespace hostdb::routines
