// VELDA_FIN.PKG_CHEQUE_PRE: what is still open of a post-dated cheque.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The cheque's value while it is not settled on the given date (settled: DATA_BAIXA on or before
// it); 0 for a settled or unknown cheque.
QVariant valorAberto(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("CHEQUE"), a[0]}, {QStringLiteral("DATA"), a[1]}};
    const QVariant v = c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_FIN.CHEQUE_PRE\n"
                                                    " WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE\n"
                                                    "   AND (DATA_BAIXA IS NULL OR DATA_BAIXA > :DATA)"),
                                     binds);
    return v.isValid() ? v : QVariant(0.0);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", {in("P_SEQUENCIAL_CHEQUE_PRE"), in("P_DATA")},
             valorAberto),
};

}  // namespace
}  // namespace hostdb::routines
