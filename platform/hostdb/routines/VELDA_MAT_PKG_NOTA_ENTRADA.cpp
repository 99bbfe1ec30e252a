// VELDA_MAT.PKG_NOTA_ENTRADA: SET_NOTA_SUPRIMENTO marks the session as working in the incoming-invoice
// register (1) or not (0); the mark lives in the package state of the session.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", {in("P_NOTA_SUPRIMENTO")},
              [](Connection& c, RoutineArgs& a) { c.packageState(kNotaSuprimento) = a[0]; }),
};

}  // namespace
}  // namespace hostdb::routines
