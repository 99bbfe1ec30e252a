// VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(table, title): the title's cost lines become
// the apportionment table's items, each its percentage of the title's value. The caller's block commits.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/CustoTituloPagar.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR",
              {in("P_ID_TABELA_RATEIO"), in("P_SEQUENCIAL_TITULO_PAGAR")},
              [](Connection& c, RoutineArgs& a) {
                  auto q = c.prepare(QStringLiteral(
                      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM VELDA_GER.TABELA_RATEIO_ITEM\n"
                      " WHERE ID_TABELA_RATEIO = :TABELA ORDER BY ID_TABELA_RATEIO_ITEM"));
                  q->bind(QStringLiteral("TABELA"), a[0]);
                  q->execute();
                  std::vector<ParteCusto> partes;
                  while (q->next()) partes.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
                  SubstituiCustosTituloPagar(c, a[1], partes, QStringLiteral("T"));
              }),
};

}  // namespace
}  // namespace hostdb::routines
