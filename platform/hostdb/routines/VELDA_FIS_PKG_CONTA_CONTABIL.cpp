// VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(account): the number of accounting accounts that sum into
// the given one (0: none). Only accounts without children take postings.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {in("P_CODIGO_CONTA_CONTABIL")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("CONTA"), a[0]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CONTA_CONTABIL WHERE CONTA_PAI = :CONTA"), b);
                 return n.toInt();
             }),
};

}  // namespace
}  // namespace hostdb::routines
