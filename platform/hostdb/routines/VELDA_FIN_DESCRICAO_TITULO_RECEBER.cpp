// VELDA_FIN.DESCRICAO_TITULO_RECEBER(title): how a receivable title is named on screens: its species
// code, its number and its client's name; Null for an unknown title.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.DESCRICAO_TITULO_RECEBER", {in("P_SEQUENCIAL_TITULO_RECEBER")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}};
                 return c.selectValue(
                     QStringLiteral("SELECT TRIM(T.CODIGO_ESPECIE || ' ' || T.NUMERO_TITULO || ' - ' || C.RAZAO_SOCIAL)\n"
                                    "  FROM VELDA_FIN.TITULO_RECEBER T\n"
                                    "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
                                    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
                     b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
