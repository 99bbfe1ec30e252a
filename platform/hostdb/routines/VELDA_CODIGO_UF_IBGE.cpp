// VELDA.CODIGO_UF_IBGE(state): the state's IBGE code; Null for an unknown state.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.CODIGO_UF_IBGE", {in("P_UF")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 Binds b{{QStringLiteral("UF"), a[0].toString().trimmed().toUpper()}};
                 return c.selectValue(QStringLiteral("SELECT CODIGO_IBGE FROM VELDA_MAT.ESTADO WHERE UF = :UF"), b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
