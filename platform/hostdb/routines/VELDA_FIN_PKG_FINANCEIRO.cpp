// VELDA_FIN.PKG_FINANCEIRO: due dates moved to business days.

#include <QDateTime>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (company, date): the date itself, or the Monday after it when it falls on a Saturday or Sunday.
// No holiday calendar is kept here.
QVariant vencimentoProrrogado(Connection&, RoutineArgs& a) {
    if (!a[1].isValid()) return {};
    QDateTime d = a[1].toDateTime();
    while (d.date().dayOfWeek() >= 6) d = d.addDays(1);
    return d;
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {in("P_CODIGO_EMPRESA"), in("P_DATA")},
             vencimentoProrrogado),
};

}  // namespace
}  // namespace hostdb::routines
