// VELDA.PKG_RPL: the replication-mode bracket around writes that must not be replicated back. The
// stand-in has no replication; it keeps the switch so that the bracket can be checked.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The switch of this database (the one at a link has its own), and the call recorded.
void modo(Connection& c, bool liga) {
    const QString link = c.currentLink();
    c.packageState(link.isEmpty() ? kReplicationMode : kReplicationMode + u'@' + link) = qlonglong(liga ? 1 : 0);
    QStringList chamadas = c.packageState(kReplicationCalls).toStringList();
    chamadas << QString::fromLatin1(liga ? "ENABLE" : "DISABLE") + (link.isEmpty() ? QString() : u'@' + link);
    c.packageState(kReplicationCalls) = chamadas;
}

const RoutineRegistrar registrar{
    procedure("VELDA.PKG_RPL.ENABLE_REPLICATION_MODE", {}, [](Connection& c, RoutineArgs&) { modo(c, true); }),
    procedure("VELDA.PKG_RPL.DISABLE_REPLICATION_MODE", {}, [](Connection& c, RoutineArgs&) { modo(c, false); }),
};

}  // namespace
}  // namespace hostdb::routines
