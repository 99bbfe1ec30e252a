// VELDA_FIN.PROCURA_CONTA_EMPENHO(commitment, company, cost object): the number (CONTA) of the accounting
// account the commitment's link to the cost object books to for the company; Null without one.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.PROCURA_CONTA_EMPENHO",
             {in("P_CODIGO_EMPENHO"), in("P_CODIGO_EMPRESA"), in("P_CODIGO_OBJETO_CUSTO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("EMPENHO"), a[0]}, {QStringLiteral("EMPRESA"), a[1]},
                         {QStringLiteral("OBJETO"), a[2]}};
                 return c.selectValue(QStringLiteral(
                     "SELECT CC.CONTA FROM VELDA_GER.EMPENHO_CONTA EC\n"
                     "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL\n"
                     " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
                     "   AND EC.CODIGO_OBJETO_CUSTO = :OBJETO"), b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
