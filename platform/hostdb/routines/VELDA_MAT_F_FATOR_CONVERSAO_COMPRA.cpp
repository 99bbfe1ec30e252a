// VELDA_MAT.F_FATOR_CONVERSAO_COMPRA(material, unit): the factor that turns a quantity bought in that
// unit into the material's own unit (the conversion row of the material for the unit), 1 when the
// material has no conversion for it: the quantity is then already in the material's unit.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.F_FATOR_CONVERSAO_COMPRA", {in("P_CODIGO_MATERIAL"), in("P_UNIDADE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull() || !a[1].isValid() || a[1].isNull()) return 1;
                 Binds b{{QStringLiteral("MATERIAL"), a[0]},
                         {QStringLiteral("UNIDADE"), a[1].toString().toUpper()}};
                 const QVariant fator = c.selectValue(
                     QStringLiteral(
                         "SELECT MIN(FATOR_CONVERSAO) FROM VELDA_MAT.V_CONVERSAO_UNIDADE "
                         "WHERE CODIGO_MATERIAL = :MATERIAL AND UPPER(UNIDADE_MEDIDA_CONVERSAO) = :UNIDADE"),
                     b);
                 return fator.isValid() && !fator.isNull() ? fator : QVariant(1);
             }),
};

}  // namespace
}  // namespace hostdb::routines
