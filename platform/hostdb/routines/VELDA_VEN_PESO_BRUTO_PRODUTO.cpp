// VELDA_VEN.PESO_BRUTO_PRODUTO: the gross weight of a quantity of a product, its weight plus the boxes'
// packaging.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (product, weight, pieces, boxes): the weight plus the boxes times the product's packaging weight.
QVariant pesoBrutoProduto(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("PRODUTO"), a[0], BindType::Float);
    b.set(QStringLiteral("PESO"), a[1], BindType::Float);
    b.set(QStringLiteral("CAIXAS"), a[3], BindType::Float);
    return c.selectValue(
        QStringLiteral("SELECT NVL(:PESO, 0) + NVL(:CAIXAS, 0) * NVL((SELECT MAX(E.PESO) FROM VELDA_VEN.PRODUTO P "
                       "JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM "
                       "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO), 0) FROM DUAL"),
        b);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PESO_BRUTO_PRODUTO",
             {in("P_SEQUENCIAL_PRODUTO"), in("P_PESO"), in("P_PECAS"), in("P_CAIXAS")}, pesoBrutoProduto),
};

}  // namespace
}  // namespace hostdb::routines
