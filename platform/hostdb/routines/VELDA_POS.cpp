// VELDA.POS: where a text starts inside another (Oracle's INSTR; 0 when it does not occur).

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.POS", {in("P_TEXTO"), in("P_PROCURA")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || !a[1].isValid()) return {};
                 return a[0].toString().indexOf(a[1].toString()) + 1;
             }),
};

}  // namespace
}  // namespace hostdb::routines
