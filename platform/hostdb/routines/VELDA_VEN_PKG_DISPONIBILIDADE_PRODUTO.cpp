// VELDA_VEN.PKG_DISPONIBILIDADE_PRODUTO: what is left of a product's sales quota on a day.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (company, product, sales region, sales sector, date, campaign): initial plus reallocated minus sold of the
// region's quota rows of the product for the company on that day; 0 when there are none. Sector and campaign
// do not split the quota here.
QVariant estoqueDisponivelCota(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("EMPRESA"), a[0]},
            {QStringLiteral("PRODUTO"), a[1]},
            {QStringLiteral("REGIAO"), a[2]},
            {QStringLiteral("DATA"), a[4]}};
    return c.selectValue(
        QStringLiteral("SELECT NVL(SUM(NVL(R.QUANTIDADE_INICIAL, 0) + NVL(R.QUANTIDADE_REALOCADA, 0) - NVL(R.VENDIDO, 0)), 0)\n"
                       "  FROM VELDA_VEN.DISPONIBILIDADE_VENDA V, VELDA_VEN.DISPONIBILIDADE_PRODUTO P,\n"
                       "       VELDA_VEN.DISPONIBILIDADE_REGIAO R\n"
                       " WHERE V.CODIGO_EMPRESA = :EMPRESA AND TRUNC(V.DATA) = TRUNC(:DATA)\n"
                       "   AND P.ID_DISPONIBILIDADE_VENDA = V.ID_DISPONIBILIDADE_VENDA AND P.SEQUENCIAL_PRODUTO = :PRODUTO\n"
                       "   AND R.ID_DISPONIBILIDADE_PRODUTO = P.ID_DISPONIBILIDADE_PRODUTO\n"
                       "   AND R.SEQUENCIAL_REGIAO_VENDA = :REGIAO"),
        b);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA",
             {in("P_CODIGO_EMPRESA"), in("P_SEQUENCIAL_PRODUTO"), in("P_SEQUENCIAL_REGIAO_VENDA"),
              in("P_SEQUENCIAL_SETOR_VENDA"), in("P_DATA"), in("P_ID_CAMPANHA_FIFO")},
             estoqueDisponivelCota),
};

}  // namespace
}  // namespace hostdb::routines
