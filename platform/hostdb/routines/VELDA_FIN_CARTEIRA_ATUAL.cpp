// VELDA_FIN.CARTEIRA_ATUAL(title): the collection portfolio a receivable title is in now, that of the
// bordero it was negotiated in; Null for a title outside any bordero.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.CARTEIRA_ATUAL", {in("P_SEQUENCIAL_TITULO_RECEBER")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("T"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT B.CODIGO_CARTEIRA FROM VELDA_FIN.TITULO_RECEBER T\n"
                                                     "  JOIN VELDA_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO\n"
                                                     " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
