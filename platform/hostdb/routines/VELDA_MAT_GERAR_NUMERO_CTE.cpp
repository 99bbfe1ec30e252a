// VELDA_MAT.GERAR_NUMERO_CTE: the next CT-e number of a company, after its highest freight-bill number.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.GERAR_NUMERO_CTE", {in("P_CODIGO_EMPRESA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("EMPRESA"), a[0]}};
                 return c.selectValue(
                     QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM VELDA_PEC.FRETE_CTRC "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA"),
                     b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
