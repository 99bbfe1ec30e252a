// VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(note, title[, due date]): apportions the cost of
// an incoming invoice's payable title. The apportionment itself belongs to the incoming invoices' package;
// the stand-in records each call (kGeraCustoTituloPagarChamadas) for the callers' checks.
// GERA_CUSTO_NOTA_FRETE(note): the note's freight cost; recorded the same way (kGeraCustoNotaFreteChamadas).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR",
              {in("P_SEQUENCIAL_NOTA_ENTRADA"), in("P_SEQUENCIAL_TITULO_PAGAR"),
               inDefault("P_DATA_VENCIMENTO", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraCustoTituloPagarChamadas).toList();
                  chamadas << QVariant(QVariantList{a[0], a[1], a[2]});
                  c.packageState(kGeraCustoTituloPagarChamadas) = chamadas;
              }),
    // The freight cost of a note: the stand-in records the call.
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraCustoNotaFreteChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kGeraCustoNotaFreteChamadas) = chamadas;
              }),
};

}  // namespace
}  // namespace hostdb::routines
