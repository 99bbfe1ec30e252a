// VELDA_VEN.PKG_ROMANEIO: the freight of a loading list, spread over its orders by gross weight. Nothing
// is committed here: the caller's next commit keeps it.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The list's freight (its rate per kilogram of gross weight, plus the trip's expenses when asked)
// goes to VALOR_FRETE; each order takes its gross weight's share as freight and freight to pay.
void calculaFrete(Connection& c, const QVariant& romaneio, bool comDespesas) {
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), romaneio, BindType::Float);
    const QString pesoPedido = QStringLiteral(
        "(SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_PESO, 0))), 0) FROM VELDA_VEN.ITEM_PEDIDO I "
        "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)");
    const double peso =
        c.selectValue(QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO")
                          .arg(pesoPedido),
                      b)
            .toDouble();
    const QString despesas = comDespesas ? QStringLiteral(" + NVL(VALOR_DESCARGA, 0) + NVL(VALOR_PEDAGIO, 0) + "
                                                          "NVL(VALOR_SEGURO, 0) + NVL(DESPESA_ADICIONAL_FRETE, 0)")
                                         : QString();
    b.set(QStringLiteral("PESO"), peso, BindType::Float);
    const double total =
        c.selectValue(QStringLiteral("SELECT ROUND(NVL(VALOR_FRETE_TABELA, 0) * :PESO%1, 2) FROM VELDA_VEN.ROMANEIO "
                                     "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO")
                          .arg(despesas),
                      b)
            .toDouble();
    b.set(QStringLiteral("TOTAL"), total, BindType::Float);
    c.execute(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE = :TOTAL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), b);
    if (peso <= 0) return;
    c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO P SET VALOR_FRETE = ROUND(:TOTAL * %1 / :PESO, 2), "
                             "VALOR_FRETE_PAGAR = ROUND(:TOTAL * %1 / :PESO, 2) WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO")
                  .arg(pesoPedido),
              b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO", {in("P_SEQUENCIAL_ROMANEIO")},
              [](Connection& c, RoutineArgs& a) { calculaFrete(c, a[0], true); }),
    procedure("VELDA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", {in("P_SEQUENCIAL_ROMANEIO")},
              [](Connection& c, RoutineArgs& a) { calculaFrete(c, a[0], false); }),
};

}  // namespace
}  // namespace hostdb::routines
