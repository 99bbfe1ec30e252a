// VELDA_VEN.CONCATENA_ROMANEIO: the numbers of the loading lists weighed together, joined by ", ".

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Looks up the loading lists that share one weighing id and joins their numbers in ascending
// order, such as "12, 15".
const RoutineRegistrar registrar{
    function("VELDA_VEN.CONCATENA_ROMANEIO", {in("P_ID_PESAGEM")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 auto q = c.prepare(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO "
                                                   "WHERE ID_PESAGEM = :P ORDER BY SEQUENCIAL_ROMANEIO"));
                 q->bind(QStringLiteral("P"), a[0]);
                 q->execute();
                 QStringList numeros;
                 while (q->next()) numeros << QString::number(q->value(0).toLongLong());
                 // A weighing without lists, or a Null id, which equals no row in SQL, gives Null
                 // instead of an empty text.
                 if (numeros.isEmpty()) return {};
                 return numeros.join(QStringLiteral(", "));
             }),
};

}  // namespace
}  // namespace hostdb::routines
