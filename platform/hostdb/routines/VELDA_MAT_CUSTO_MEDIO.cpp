// VELDA_MAT.CUSTO_MEDIO(material, date, company): the material's average cost in the company, the
// average of the unit values its incoming items hold in that company's notes; 0 when it has none.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.CUSTO_MEDIO", {in("P_CODIGO_MATERIAL"), in("P_DATA"), in("P_CODIGO_EMPRESA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("MATERIAL"), a[0]}, {QStringLiteral("EMPRESA"), a[2]}};
                 const QVariant v = c.selectValue(
                     QStringLiteral("SELECT AVG(I.VALOR_UNITARIO) FROM VELDA_MAT.ITEM_ENTRADA I\n"
                                    "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
                                    "I.SEQUENCIAL_NOTA_ENTRADA\n"
                                    " WHERE I.CODIGO_MATERIAL = :MATERIAL AND N.CODIGO_EMPRESA = :EMPRESA\n"
                                    "   AND I.VALOR_UNITARIO IS NOT NULL"),
                     b);
                 return v.isNull() || !v.isValid() ? QVariant(0.0) : v;
             }),
};

}  // namespace
}  // namespace hostdb::routines
