// VELDA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(material, quantity, unit): an entry quantity in
// the material's stock unit, through the material's conversion factor of that unit
// (VELDA_MAT.CONVERSAO_UNIDADE); 0 when the unit has no conversion, so the caller keeps its own quantity.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA",
             {in("P_CODIGO_MATERIAL"), in("P_QUANTIDADE"), in("P_UNIDADE_MEDIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("MAT"), a[0]}, {QStringLiteral("UN"), a[2]}};
                 const QVariant fator = c.selectValue(
                     QStringLiteral("SELECT MAX(FATOR_CONVERSAO) FROM VELDA_MAT.CONVERSAO_UNIDADE\n"
                                    " WHERE CODIGO_MATERIAL = :MAT AND UNIDADE_MEDIDA_CONVERSAO = :UN"),
                     b);
                 if (!fator.isValid() || fator.isNull()) return 0.0;
                 return a[1].toDouble() * fator.toDouble();
             }),
};

}  // namespace
}  // namespace hostdb::routines
