// VELDA_FIN.DESCRICAO_TITULO(title): whom a payable title pays, as screens name it: the favoured
// supplier's name, else the supplier's, else the client's; Null for no title.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.DESCRICAO_TITULO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b;
                 b.set(QStringLiteral("T"), a[0], BindType::Float);
                 return c.selectValue(
                     QStringLiteral(
                         "SELECT NVL(FV.RAZAO_SOCIAL, NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL))\n"
                         "  FROM VELDA_FIN.TITULO_PAGAR T\n"
                         "  LEFT JOIN VELDA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO\n"
                         "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                         "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
                         " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T"),
                     b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
