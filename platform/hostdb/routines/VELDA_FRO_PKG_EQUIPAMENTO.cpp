// VELDA_FRO.PKG_EQUIPAMENTO: the state a fleet vehicle is plated in, by its plate.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Finds the state with one aggregate query on the normalized plate; a miss yields an empty string
// value instead of an invalid one.
const RoutineRegistrar registrar{
    function("VELDA_FRO.PKG_EQUIPAMENTO.UF_PLACA", {in("P_PLACA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("PLACA"), a[0]}};
                 // Hyphens, spaces and case are ignored on both sides, so "abc-1d23" finds "ABC
                 // 1D23"; MAX reduces several matches to one value and gives null for none.
                 const QVariant uf = c.selectValue(
                     QStringLiteral("SELECT MAX(UF_PLACA) FROM VELDA_FRO.EQUIPAMENTO WHERE "
                                    "UPPER(REPLACE(REPLACE(PLACA, '-', ''), ' ', '')) = "
                                    "UPPER(REPLACE(REPLACE(:PLACA, '-', ''), ' ', ''))"),
                     b);
                 return uf.isValid() && !uf.isNull() ? uf : QVariant(QString());
             }),
};

}  // namespace
}  // namespace hostdb::routines
