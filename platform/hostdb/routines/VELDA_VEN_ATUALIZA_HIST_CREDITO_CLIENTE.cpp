// VELDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE: writes a snapshot of a client's credit figures into the
// replicated credit history and says it did. Tests make it fail a number of times first.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Registers one procedure that first uses up any failures planned in the package state, then
// inserts one history row computed inside the database, and last sets its third argument to 1.
const RoutineRegistrar registrar{
    procedure("VELDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE",
              {in("P_CODIGO_CLIENTE"), in("P_EMPRESA_LOCAL"), RoutineParam{QStringLiteral("P_ATUALIZOU"), ParamMode::InOut, false, {}}},
              [](Connection& c, RoutineArgs& a) {
                  // A reference into the package state, so the lowered count survives to the next
                  // call. With 2 stored, two calls fail and the third writes the row; an unset
                  // count reads as 0.
                  QVariant& falhas = c.packageState(kFalhasHistoricoCredito);
                  if (falhas.toInt() > 0) {
                      falhas = falhas.toInt() - 1;
                      RaiseApplicationError(-20001, QStringLiteral("Falha ao atualizar o histórico de crédito."));
                  }
                  Binds b{{QStringLiteral("CLIENTE"), a[0]}, {QStringLiteral("EMPRESA"), a[1]}};
                  // The id is the highest one plus 1, so 1 in an empty table. The inner query
                  // names the three figures once and the outer one combines them: credit 1000,
                  // debt 300 and pending orders 250 give a total debit of 550 and 450 available.
                  c.execute(
                      QStringLiteral(
                          "INSERT INTO VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, "
                          "CODIGO_CLIENTE, CODIGO_EMPRESA, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, "
                          "VALOR_DEBITO_FINANCEIRO, VALOR_DEBITO_PEDIDOS_PENDENTES, VALOR_DEBITO_PED_EXIBICAO, "
                          "VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
                          "SELECT (SELECT NVL(MAX(ID_HISTORICO_LIMITE_CREDITO), 0) + 1 FROM "
                          "VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL), X.CLIENTE, :EMPRESA, SYSDATE, X.CREDITO, X.DEBITO, "
                          "X.PENDENTES, X.PENDENTES, X.DEBITO + X.PENDENTES, X.CREDITO - X.DEBITO - X.PENDENTES, "
                          "'Atualizado em ' || TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI'), 1 "
                          "FROM (SELECT :CLIENTE CLIENTE, VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO(:CLIENTE) CREDITO, "
                          "VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO(:CLIENTE) DEBITO, "
                          "VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:CLIENTE, 0, 0) PENDENTES FROM DUAL) X"),
                      b);
                  // Set after the insert, so when that throws the caller's own value stays.
                  a[2] = 1;
              }),
};

}  // namespace
}  // namespace hostdb::routines
