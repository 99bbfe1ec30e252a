// VELDA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(product, quantity): a quantity in the product's
// unit brought to its material's stock unit through the product's box quantity (METODO_CONVERSAO_UNIDADE
// "E" divides by it, anything else multiplies); a product without a box quantity keeps the quantity.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA",
             {in("P_SEQUENCIAL_PRODUTO"), in("P_QUANTIDADE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 const double quantidade = a[1].isNull() ? 0.0 : a[1].toDouble();
                 Binds b{{QStringLiteral("PROD"), a[0]}};
                 const QVariant caixa = c.selectValue(
                     QStringLiteral("SELECT MAX(QUANTIDADE_CAIXA) FROM VELDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PROD"), b);
                 const QVariant metodo = c.selectValue(
                     QStringLiteral("SELECT MAX(METODO_CONVERSAO_UNIDADE) FROM VELDA_VEN.PRODUTO\n"
                                    " WHERE SEQUENCIAL_PRODUTO = :PROD"),
                     b);
                 const double fator = caixa.isNull() ? 0.0 : caixa.toDouble();
                 if (fator == 0) return quantidade;
                 return metodo.toString() == QLatin1String("E") ? quantidade / fator : quantidade * fator;
             }),
};

}  // namespace
}  // namespace hostdb::routines
