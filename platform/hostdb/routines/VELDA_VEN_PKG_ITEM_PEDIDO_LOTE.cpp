// VELDA_VEN.PKG_ITEM_PEDIDO_LOTE: an order item's shipped figures recomputed from its boxes, and the lots
// it was shipped in as the delivery order prints them.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (item): shipped quantity = the boxes' QUANTIDADE, weight = their PESO less packaging, and the
// quantity to invoice follows the shipped quantity.
void atualizaItemPedido(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("ITEM"), a[0], BindType::Float);
    c.execute(QStringLiteral(
                  "UPDATE VELDA_VEN.ITEM_PEDIDO I SET "
                  "QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(L.QUANTIDADE), 0) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L "
                  "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), "
                  "QUANTIDADE_PESO = (SELECT NVL(SUM(NVL(L.PESO, 0) - NVL(L.PESO_EMBALAGEM, 0)), 0) "
                  "FROM VELDA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), "
                  "QUANTIDADE_FATURAR = (SELECT NVL(SUM(L.QUANTIDADE), 0) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L "
                  "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) "
                  "WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
              b);
}

// (box): the box's reception-consistency rows follow it to the order item it now belongs to.
void atualizaConsistItemRecepcao(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("CAIXA"), a[0], BindType::Float);
    c.execute(QStringLiteral(
                  "UPDATE VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO R SET SEQUENCIAL_ITEM_PEDIDO = "
                  "(SELECT L.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_PEDIDO_LOTE = :CAIXA) "
                  "WHERE R.ID_ITEM_PEDIDO_LOTE = :CAIXA"),
              b);
}

// (item, material): the lots of the order item as "lot (quantity)" joined by ", "; Null when it has none.
QVariant volumes(Connection& c, RoutineArgs& a) {
    auto q = c.prepare(QStringLiteral("SELECT NVL(ID_LOTE, LOTE), NVL(QUANTIDADE, 0) FROM VELDA_VEN.ITEM_PEDIDO_LOTE "
                                      "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM ORDER BY 1"));
    q->bind(QStringLiteral("ITEM"), a[0]);
    q->execute();
    QStringList partes;
    while (q->next()) partes << QStringLiteral("%1 (%2)").arg(q->value(0).toString()).arg(q->value(1).toDouble());
    if (partes.isEmpty()) return {};
    return partes.join(QStringLiteral(", "));
}

const RoutineRegistrar registrar{
    procedure("VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", {in("P_SEQUENCIAL_ITEM_PEDIDO")},
              atualizaItemPedido),
    procedure("VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", {in("P_ID_ITEM_PEDIDO_LOTE")},
              atualizaConsistItemRecepcao),
    function("VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", {in("P_SEQUENCIAL_ITEM_PEDIDO"), in("P_CODIGO_MATERIAL")}, volumes),
};

}  // namespace
}  // namespace hostdb::routines
