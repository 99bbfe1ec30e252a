// VELDA_FIN.PKG_INSTRUCAO_COBRANCA: whether the connected user may apply a collection instruction
// (granted in VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO), 1 or 0.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Counts the grant rows that match both the instruction and the session's USER, then reduces the
// count to a yes or no.
const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", {in("P_CODIGO_INSTRUCAO_COBRANCA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 // A null instruction is answered with 0, a refusal, and not with Null, without
                 // running the query.
                 if (!a[0].isValid() || a[0].isNull()) return 0;
                 Binds binds{{QStringLiteral("INSTRUCAO"), a[0]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE "
                                    "CODIGO_INSTRUCAO_COBRANCA = :INSTRUCAO AND USUARIO = USER"),
                     binds);
                 // Repeated grants make no difference: a count of 3 still gives 1.
                 return n.toInt() > 0 ? 1 : 0;
             }),
};

}  // namespace
}  // namespace hostdb::routines
