// VELDA_MAT.F_FATOR_CONVERSAO_COMPRA(material, unit): the factor that turns a quantity bought in that
// unit into the material's own unit (the conversion row of the material for the unit), Null when the
// material has no conversion for it.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.F_FATOR_CONVERSAO_COMPRA", {in("P_CODIGO_MATERIAL"), in("P_UNIDADE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull() || !a[1].isValid() || a[1].isNull()) return QVariant();
                 Binds b{{QStringLiteral("MATERIAL"), a[0]},
                         {QStringLiteral("UNIDADE"), a[1].toString().toUpper()}};
                 return c.selectValue(
                     QStringLiteral(
                         "SELECT MIN(FATOR_CONVERSAO) FROM VELDA_MAT.V_CONVERSAO_UNIDADE "
                         "WHERE CODIGO_MATERIAL = :MATERIAL AND UPPER(UNIDADE_MEDIDA_CONVERSAO) = :UNIDADE"),
                     b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
