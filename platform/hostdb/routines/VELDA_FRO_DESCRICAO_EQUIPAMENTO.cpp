// VELDA_FRO.DESCRICAO_EQUIPAMENTO: the vehicle's description with its plate ("TRUCK BAU - ABC1D23").

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Answers from a single query on the vehicle's row, unless the connection's package state names
// this same vehicle, in which case the call raises an application error before any query runs.
const RoutineRegistrar registrar{
    function("VELDA_FRO.DESCRICAO_EQUIPAMENTO", {in("P_CODIGO_EQUIPAMENTO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 const QVariant falha = c.packageState(kFalhaDescricaoEquipamento);
                 // Both codes are compared as numbers, so "12" held as text still matches 12; with
                 // no state set, the lookup goes ahead.
                 if (falha.isValid() && falha.toDouble() == a[0].toDouble())
                     RaiseApplicationError(-20001, QStringLiteral("Equipamento %1 inacessivel.").arg(a[0].toString()));
                 Binds b{{QStringLiteral("CODIGO"), a[0]}};
                 // NVL2 drops the separator along with a missing plate, so such a vehicle reads
                 // just "TRUCK BAU".
                 return c.selectValue(QStringLiteral("SELECT DESCRICAO || NVL2(PLACA, ' - ' || PLACA, NULL) "
                                                     "FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
