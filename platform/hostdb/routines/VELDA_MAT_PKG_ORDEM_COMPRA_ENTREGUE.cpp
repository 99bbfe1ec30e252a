// VELDA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(note): the purchase orders an incoming note
// delivered (VELDA_MAT.ORDEM_COMPRA_ENTREGUE), each as number/year, joined with ", "; Null without any.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Registers, when the program's static objects are built, a lambda that runs one query on the
// caller's connection and folds its rows into a single text.
const RoutineRegistrar registrar{
    function("VELDA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 // Year sorts before number, so 900/2023 precedes 15/2024. Rows without a number
                 // are dropped, else they would yield "/2024"; with no DISTINCT, an order held in
                 // two rows appears twice.
                 auto q = c.prepare(QStringLiteral(
                     "SELECT NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE\n"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NUMERO_ORDEM_COMPRA IS NOT NULL\n"
                     " ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
                 // A Null note equals no row in SQL, so it ends as Null too.
                 q->bind(QStringLiteral("NOTA"), a[0]);
                 q->execute();
                 QStringList ordens;
                 while (q->next()) ordens << q->value(0).toString() + QLatin1Char('/') + q->value(1).toString();
                 // Joining an empty list would give an empty string, hence the separate Null.
                 return ordens.isEmpty() ? QVariant() : QVariant(ordens.join(QStringLiteral(", ")));
             }),
};

}  // namespace
}  // namespace hostdb::routines
