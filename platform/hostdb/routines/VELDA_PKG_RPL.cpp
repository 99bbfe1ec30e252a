// VELDA.PKG_RPL: the replication-mode bracket around writes that must not be replicated back. The
// stand-in has no replication; it keeps the switch so that the bracket can be checked.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA.PKG_RPL.ENABLE_REPLICATION_MODE", {},
              [](Connection& c, RoutineArgs&) { c.packageState(kReplicationMode) = qlonglong(1); }),
    procedure("VELDA.PKG_RPL.DISABLE_REPLICATION_MODE", {},
              [](Connection& c, RoutineArgs&) { c.packageState(kReplicationMode) = qlonglong(0); }),
};

}  // namespace
}  // namespace hostdb::routines
