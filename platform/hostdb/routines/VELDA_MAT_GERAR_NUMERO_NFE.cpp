// VELDA_MAT.GERAR_NUMERO_NFE(company, kind): the next electronic-note number of the company for the
// kind ('NS' outgoing notes, 'NFS' service notes, 'NSP' ...), from the counter VELDA_MAT.NUMERO_NFE;
// a company without a counter row starts at 1. The counter is advanced before it is read, under the
// installation's write lock: in the caller's transaction, or outside one as a step of its own,
// committed at once (Numbering.h), so no two sessions are ever handed the same number.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    numbering(function("VELDA_MAT.GERAR_NUMERO_NFE", {in("P_CODIGO_EMPRESA"), in("P_TIPO")},
                       [](Connection& c, RoutineArgs& a) -> QVariant {
                           if (!a[0].isValid() || !a[1].isValid())
                               RaiseApplicationError(-20001, QStringLiteral("Empresa e tipo de numeração são obrigatórios."));
                           Binds b{{QStringLiteral("EMPRESA"), a[0]}, {QStringLiteral("TIPO"), a[1].toString()}};
                           if (c.execute(QStringLiteral("UPDATE VELDA_MAT.NUMERO_NFE SET ULTIMO_NUMERO = NVL(ULTIMO_NUMERO, 0) + 1 "
                                                        "WHERE CODIGO_EMPRESA = :EMPRESA AND TIPO = :TIPO"),
                                         b) == 0)
                               c.execute(QStringLiteral("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) "
                                                        "VALUES (:EMPRESA, :TIPO, 1)"),
                                         b);
                           return c.selectValue(QStringLiteral("SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE "
                                                               "WHERE CODIGO_EMPRESA = :EMPRESA AND TIPO = :TIPO"),
                                                b);
                       })),
};

}  // namespace
}  // namespace hostdb::routines
