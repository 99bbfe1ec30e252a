// VELDA_MAT.PKG_ITEM_NOTA_SERVICO: whether the IPI of an item enters its ICMS base.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The IPI joins the ICMS base when the goods go to a final consumer: 1 when the product exists and
// the customer is flagged CONSUMIDOR_FINAL = 1, else 0.
QVariant somaIpiBaseCalculoIcms(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("CLIENTE"), a[1], BindType::Float);
    binds.set(QStringLiteral("PRODUTO"), a[2], BindType::Float);
    const QVariant n =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE C "
                                     "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND C.CODIGO_CLIENTE = :CLIENTE "
                                     "AND NVL(C.CONSUMIDOR_FINAL, 0) = 1"),
                      binds);
    return qlonglong(n.toLongLong() > 0 ? 1 : 0);
}

const RoutineRegistrar registrar{
    function("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS",
             {in("P_SEQUENCIAL_CATEGORIA_PEDIDO"), in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_PRODUTO")},
             somaIpiBaseCalculoIcms),
};

}  // namespace
}  // namespace hostdb::routines
