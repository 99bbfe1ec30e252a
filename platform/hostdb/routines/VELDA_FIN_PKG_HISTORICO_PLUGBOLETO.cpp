// VELDA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG: one history row per call of the slip service (what
// was sent, the reply, the result and the message). Tests can make it fail.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Stores the five arguments of a call as one new row, while the key, user and time are filled in
// by the SQL itself. A flag in the connection's package state is read first and, when set, makes
// the procedure raise an error instead of inserting.
const RoutineRegistrar registrar{
    procedure(
        "VELDA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG",
        {in("P_SEQUENCIAL_TITULO_RECEBER"), in("P_JSON"), in("P_JSON_RETORNO"), in("P_RESULTADO"),
         in("P_MENSAGEM")},
        [](Connection& c, RoutineArgs& a) {
            // Tested before the INSERT, so a forced failure adds no row and takes no number from
            // the sequence. The code -20001 lies in Oracle's range for application errors, -20000
            // to -20999.
            if (c.packageState(kFalhaHistoricoPlugBoleto).toBool())
                RaiseApplicationError(-20001, QStringLiteral("Falha ao gravar o histórico do PlugBoleto."));
            Binds b{{QStringLiteral("TITULO"), a[0]},
                    {QStringLiteral("ENVIO"), a[1]},
                    {QStringLiteral("RETORNO"), a[2]},
                    {QStringLiteral("RESULTADO"), a[3]},
                    {QStringLiteral("MENSAGEM"), a[4]}};
            // No commit is issued here; that is left to the calling side.
            c.execute(QStringLiteral("INSERT INTO VELDA_FIN.HISTORICO_PLUGBOLETO (ID_HISTORICO_PLUGBOLETO, "
                                     "SEQUENCIAL_TITULO_RECEBER, JSON_ENVIO, JSON_RETORNO, RESULTADO, "
                                     "MENSAGEM, USUARIO, DATA) "
                                     "VALUES (VELDA_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL, :TITULO, :ENVIO, "
                                     ":RETORNO, :RESULTADO, "
                                     ":MENSAGEM, USER, SYSDATE)"),
                      b);
        }),
};

}  // namespace
}  // namespace hostdb::routines
