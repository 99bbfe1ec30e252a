// VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO: an order's weight in kilograms, its items' shipped weight, or
// while nothing was shipped the weight sold (a unit item by its product's net weight).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant calculaPesoItensPedido(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("PEDIDO"), a[0], BindType::Float);
    return c.selectValue(
        QStringLiteral("SELECT NVL(SUM(CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO "
                       "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(P.PESO_LIQUIDO, 0) "
                       "ELSE I.QUANTIDADE END), 0) FROM VELDA_VEN.ITEM_PEDIDO I "
                       "LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       "WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"),
        b);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO", {in("P_SEQUENCIAL_PEDIDO")}, calculaPesoItensPedido),
};

}  // namespace
}  // namespace hostdb::routines
