// VELDA_FIN.DATA_LIQUIDACAO(title): the date a receivable title was settled (its DATA_BAIXA); Null while
// it is open.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.DATA_LIQUIDACAO", {in("P_SEQUENCIAL_TITULO_RECEBER")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT DATA_BAIXA FROM VELDA_FIN.TITULO_RECEBER "
                                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
