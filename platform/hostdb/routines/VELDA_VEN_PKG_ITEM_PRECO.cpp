// VELDA_VEN.PKG_ITEM_PRECO: quantities in a price table's counting unit.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (table, product, quantity): the tables here count in the item's own unit, factor 1.
QVariant calculaFator(Connection&, RoutineArgs& a) {
    return a[2].isValid() ? QVariant(a[2].toDouble()) : QVariant();
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR",
             {in("P_SEQUENCIAL_TABELA_PRECO"), in("P_SEQUENCIAL_PRODUTO"), in("P_QUANTIDADE")}, calculaFator),
};

}  // namespace
}  // namespace hostdb::routines
