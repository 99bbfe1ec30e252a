// VELDA_VEN.PKG_TABELA_PRECO: prices of a price table.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (table, product, company, client, condition, date, product line, sales region[, representative]):
// the lowest price of the product's items in the table; Null when the table has none. The other
// arguments choose among the installation's rules, which the stand-in does not have.
QVariant precoMinimo(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TABELA"), a[0]}, {QStringLiteral("PRODUTO"), a[1]}};
    return c.selectValue(QStringLiteral("SELECT MIN(PRECO) FROM VELDA_VEN.ITEM_PRECO "
                                        "WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                         binds);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO",
             {in("P_SEQUENCIAL_TABELA_PRECO"), in("P_SEQUENCIAL_PRODUTO"), in("P_CODIGO_EMPRESA"),
              in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_DATA"),
              inDefault("P_SEQUENCIAL_LINHA", QVariant()), inDefault("P_SEQUENCIAL_REGIAO_VENDA", QVariant()),
              inDefault("P_CODIGO_REPRESENTANTE", QVariant())},
             precoMinimo),
};

}  // namespace
}  // namespace hostdb::routines
