// VELDA_MAT.COMPOSICAO_VIRTUAL(material): 1 when the product of that material code is put together from
// other products (it has parts in VELDA_VEN.COMPOSICAO), 0 otherwise.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.COMPOSICAO_VIRTUAL", {in("P_CODIGO_MATERIAL")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return 0;
                 Binds b{{QStringLiteral("MATERIAL"), a[0]}};
                 const QVariant partes = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PRODUTO P JOIN VELDA_VEN.COMPOSICAO C ON "
                                    "C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE P.CODIGO_MATERIAL = :MATERIAL"),
                     b);
                 return partes.toInt() > 0 ? 1 : 0;
             }),
};

}  // namespace
}  // namespace hostdb::routines
