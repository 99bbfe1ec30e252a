// VELDA_FIN.PKG_TITULO_PAGAR's receipt texts: the numbers, issue dates, due dates and observations of a
// payee's titles selected for a receipt (VELDA.CLAUSULA_IN key 0; paid on the date when one is given),
// joined with ", ". The payee is the title's customer when it has one, else its supplier. And
// VELDA_FIN.VALOR_LIQUIDO_PAGAR: a payable title's net amount.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant concatena(Connection& c, RoutineArgs& a, const QString& coluna) {
    auto q = c.prepare(QStringLiteral(
                           "SELECT %1 FROM VELDA_FIN.TITULO_PAGAR T\n"
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
                           "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :PAGADOR\n"
                           "   AND (:DATA IS NULL OR EXISTS (SELECT 1 FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
                           "         WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:DATA)))\n"
                           " ORDER BY T.SEQUENCIAL_TITULO_PAGAR")
                           .arg(coluna));
    q->bind(QStringLiteral("PAGADOR"), a[0], BindType::Float);
    q->bind(QStringLiteral("DATA"), a[1], BindType::DateTime);
    q->execute();
    QStringList partes;
    while (q->next()) {
        const QString t = q->value(0).toString();
        if (!t.isEmpty()) partes << t;
    }
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(", ")));
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", {in("P_CODIGO_FORNECEDOR"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) { return concatena(c, a, QStringLiteral("T.NUMERO_TITULO")); }),
    function("VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", {in("P_CODIGO_FORNECEDOR"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) {
                 return concatena(c, a, QStringLiteral("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"));
             }),
    function("VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", {in("P_CODIGO_FORNECEDOR"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) {
                 return concatena(c, a, QStringLiteral("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"));
             }),
    function("VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", {in("P_CODIGO_FORNECEDOR"), inDefault("P_DATA", QVariant())},
             [](Connection& c, RoutineArgs& a) { return concatena(c, a, QStringLiteral("T.OBSERVACAO")); }),
    // The value with its expenses, interest and fine, less its abatement.
    function("VELDA_FIN.VALOR_LIQUIDO_PAGAR", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds binds;
                 binds.set(QStringLiteral("T"), a[0], BindType::Float);
                 return c.selectValue(QStringLiteral("SELECT NVL(VALOR, 0) + NVL(DESPESAS, 0) + NVL(VALOR_JUROS, 0) + NVL(MULTA, 0)"
                                                     " - NVL(ABATIMENTO, 0) FROM VELDA_FIN.TITULO_PAGAR"
                                                     " WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                                      binds);
             }),
};

}  // namespace
}  // namespace hostdb::routines
