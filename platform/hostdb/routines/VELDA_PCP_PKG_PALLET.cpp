// VELDA_PCP.PKG_PALLET: the pallet tare an item adds to the weighing; the installations this build
// serves weigh their pallets with the load, so it is 0.

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM", {in("P_SEQUENCIAL_ITEM_PEDIDO")},
             [](Connection&, RoutineArgs&) -> QVariant { return 0; }),
};

}  // namespace
}  // namespace hostdb::routines
