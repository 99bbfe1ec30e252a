// VELDA_VEN.PKG_ITEM_PEDIDO_LOTE: an order item's shipped figures recomputed from its boxes.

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

const RoutineRegistrar registrar{
    procedure("VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", {in("P_SEQUENCIAL_ITEM_PEDIDO")},
              atualizaItemPedido),
};

}  // namespace
}  // namespace hostdb::routines
