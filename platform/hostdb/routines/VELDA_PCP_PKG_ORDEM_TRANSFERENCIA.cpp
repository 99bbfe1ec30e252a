// VELDA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA(p_sequencial_nota_entrada): the box
// quantities of an incoming note's transfer orders. The counting belongs to the production package; the
// stand-in records each call (kAtualizaQtdeCxNotaEntradaChamadas) for the callers' checks.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kAtualizaQtdeCxNotaEntradaChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kAtualizaQtdeCxNotaEntradaChamadas) = chamadas;
              }),
};

}  // namespace
}  // namespace hostdb::routines
