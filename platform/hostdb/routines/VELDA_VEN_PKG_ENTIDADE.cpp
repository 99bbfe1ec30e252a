// VELDA_VEN.PKG_ENTIDADE: the telephone of an entity, as the order screens and the route planner read it.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    // P_TIPO names a kind of telephone; NULL (the only use so far) gives the entity's main number.
    function("VELDA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE", {in("P_ID_ENTIDADE"), in("P_TIPO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 Binds b;
                 b.set(QStringLiteral("ID"), a[0], BindType::Float);
                 return c.selectValue(
                     QStringLiteral("SELECT TELEFONE FROM VELDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"), b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
