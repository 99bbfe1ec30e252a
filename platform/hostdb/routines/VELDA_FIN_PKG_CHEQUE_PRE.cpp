// VELDA_FIN.PKG_CHEQUE_PRE: what is still open of a post-dated cheque, and the removal of a cheque
// with its links and the cheque settlements it paid.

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

// The cheque settlements only this cheque paid go with it; the calling block commits.
void excluir(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("CHEQUE"), a[0]}};
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN\n"
                             " (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L\n"
                             "   WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE O\n"
                             "     WHERE O.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE\n"
                             "       AND O.SEQUENCIAL_CHEQUE_PRE <> :CHEQUE))"),
              b);
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.MOVIMENTO_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE"), b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_FIN.PKG_CHEQUE_PRE.EXCLUIR", {in("P_SEQUENCIAL_CHEQUE_PRE")}, excluir),
    function("VELDA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", {in("P_SEQUENCIAL_CHEQUE_PRE"), in("P_DATA")},
             valorAberto),
};

}  // namespace
}  // namespace hostdb::routines
