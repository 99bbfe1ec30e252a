// VELDA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(item): the lot codes of the returned item's lots, in
// the order they were recorded, separated by ", "; Null when it has none.

#include <QStringList>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", {in("P_ID_DEVOLUCAO_CLIENTE_ITEM")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 auto st = c.prepare(QStringLiteral(
                     "SELECT CODIGO_LOTE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE "
                     "WHERE ID_DEVOLUCAO_CLIENTE_ITEM = :ITEM AND CODIGO_LOTE IS NOT NULL "
                     "ORDER BY ID_DEVOLUCAO_CLIENTE_ITEM_LOTE"));
                 st->bind(QStringLiteral("ITEM"), a[0]);
                 st->execute();
                 QStringList lotes;
                 while (st->next()) lotes << st->value(0).toString();
                 if (lotes.isEmpty()) return {};
                 return lotes.join(QStringLiteral(", "));
             }),
};

}  // namespace
}  // namespace hostdb::routines
