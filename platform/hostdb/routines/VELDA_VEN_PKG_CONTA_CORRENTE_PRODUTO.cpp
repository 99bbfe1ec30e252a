// VELDA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(product, quantity): a product quantity in its
// material's stock units, through the product's conversion factor (1 when it has none).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", {in("P_SEQUENCIAL_PRODUTO"), in("P_QUANTIDADE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("PROD"), a[0]}};
                 const QVariant fator = c.selectValue(
                     QStringLiteral("SELECT MAX(FATOR_CONVERSAO) FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PROD"), b);
                 const double f = !fator.isValid() || fator.isNull() ? 1.0 : fator.toDouble();
                 return a[1].toDouble() * f;
             }),
};

}  // namespace
}  // namespace hostdb::routines
