// VELDA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(order number, order year): the payment terms of a
// purchase order as one text, kept per order in VELDA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO; "" for an order
// without terms.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO", {in("P_NUMERO_ORDEM_COMPRA"), in("P_ANO_ORDEM_COMPRA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NUMERO"), a[0]}, {QStringLiteral("ANO"), a[1]}};
                 const QVariant v = c.selectValue(
                     QStringLiteral("SELECT FORMA_PAGAMENTO FROM VELDA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO "
                                    "WHERE NUMERO_ORDEM_COMPRA = :NUMERO AND ANO_ORDEM_COMPRA = :ANO"),
                     b);
                 return v.isValid() && !v.isNull() ? v : QVariant(QString());
             }),
};

}  // namespace
}  // namespace hostdb::routines
