// VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR: what of a supplier advance was refunded to the company.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The refunded value VELDA_FIN.RESSARCIMENTO_ADIANTAMENTO keeps for the advance; 0 without a row.
QVariant valorRessarcimento(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("T"), a[0], BindType::Float);
    return c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR_RESSARCIMENTO), 0) FROM VELDA_FIN.RESSARCIMENTO_ADIANTAMENTO "
                                        "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                         binds);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             valorRessarcimento),
};

}  // namespace
}  // namespace hostdb::routines
