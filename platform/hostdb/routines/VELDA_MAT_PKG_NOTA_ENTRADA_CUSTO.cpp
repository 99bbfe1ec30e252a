// VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(note, title[, due date]): apportions the cost of
// an incoming invoice's payable title: the title's cost lines become the note's cost lines
// (VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA, per commitment and cost object) in proportion to the title's value.
// The caller's block commits. Each call is also recorded (kGeraCustoTituloPagarChamadas) for the callers'
// checks.
// GERA_CUSTO_NOTA_FRETE(note): the note's freight cost; recorded the same way (kGeraCustoNotaFreteChamadas).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/CustoTituloPagar.h"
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
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  auto q = c.prepare(QStringLiteral(
                      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, SUM(VALOR) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(VALOR, 0) <> 0\n"
                      " GROUP BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO"));
                  q->bind(QStringLiteral("NOTA"), a[0]);
                  q->execute();
                  std::vector<ParteCusto> partes;
                  while (q->next()) partes.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
                  if (partes.empty()) return;
                  SubstituiCustosTituloPagar(c, a[1], partes, QStringLiteral("N"));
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
