// VELDA_FIN.PKG_TITULO_PAGAR: whether a payable title's short due term was released for a user, what of
// an advance was compensated, and a title's liquidated, open and updated values on a date (the interest
// rules of the title's updated value belong to the payables' own package).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// 1 when VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR holds the release of that title and due date for the
// user, 0 otherwise.
QVariant liberacaoVencimentoPagar(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("EMPRESA"), a[0], BindType::Float);
    binds.set(QStringLiteral("FORNECEDOR"), a[1], BindType::Float);
    binds.set(QStringLiteral("TITULO"), a[2], BindType::String);
    binds.set(QStringLiteral("USUARIO"), a[3], BindType::String);
    binds.set(QStringLiteral("VENCIMENTO"), a[4], BindType::DateTime);
    const QVariant n =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR "
                                     "WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_FORNECEDOR = :FORNECEDOR "
                                     "AND NUMERO_TITULO = :TITULO AND USUARIO_LIBERADO = :USUARIO "
                                     "AND TRUNC(DATA_VENCIMENTO) = TRUNC(:VENCIMENTO)"),
                      binds);
    return qlonglong(n.toLongLong() > 0 ? 1 : 0);
}

// The value of an advance compensated against other titles (VELDA_FIN.COMPENSACAO_ADIANTAMENTO); 0 without a row.
QVariant valorCompensacaoAdiantamento(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("T"), a[0], BindType::Float);
    return c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR_COMPENSACAO), 0) FROM VELDA_FIN.COMPENSACAO_ADIANTAMENTO "
                                        "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                         binds);
}

// The title's payments (VELDA_FIN.PAGAMENTO_TITULO) up to the date; 0 without any. The amounts are kept
// in the title's own currency, so the index does not change them.
double valorLiquidado(Connection& c, const QVariant& titulo, const QVariant& data) {
    Binds binds;
    binds.set(QStringLiteral("T"), titulo, BindType::Float);
    binds.set(QStringLiteral("D"), data, BindType::DateTime);
    return c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_FIN.PAGAMENTO_TITULO "
                                        "WHERE SEQUENCIAL_TITULO_PAGAR = :T AND TRUNC(DATA) <= TRUNC(:D)"),
                         binds)
        .toDouble();
}

// VALOR less ABATIMENTO less what was liquidated up to the date, never below 0; Null for no title.
QVariant valorAberto(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("T"), a[0], BindType::Float);
    const QVariant bruto = c.selectValue(
        QStringLiteral("SELECT NVL(VALOR, 0) - NVL(ABATIMENTO, 0) FROM VELDA_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
        binds);
    if (!bruto.isValid() || bruto.isNull()) return QVariant();
    const double aberto = bruto.toDouble() - valorLiquidado(c, a[0], a[1]);
    return aberto > 0 ? qRound64(aberto * 100) / 100.0 : 0.0;
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO",
             {in("P_SEQUENCIAL_TITULO_PAGAR"), in("P_DATA"), inDefault("P_CODIGO_INDICE", QVariant())},
             [](Connection& c, RoutineArgs& a) -> QVariant { return valorLiquidado(c, a[0], a[1]); }),
    // What was paid of the title up to today (the due dates of an incoming invoice show it).
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 return valorLiquidado(c, a[0], c.selectValue(QStringLiteral("SELECT SYSDATE FROM DUAL")));
             }),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {in("P_SEQUENCIAL_TITULO_PAGAR"), in("P_DATA")},
             valorAberto),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {in("P_SEQUENCIAL_TITULO_PAGAR"), in("P_DATA")},
             valorAberto),
    function("VELDA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
             {in("P_CODIGO_EMPRESA"), in("P_CODIGO_FORNECEDOR"), in("P_NUMERO_TITULO"),
              in("P_USUARIO_LIBERADO"), in("P_DATA_VENCIMENTO")},
             liberacaoVencimentoPagar),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             valorCompensacaoAdiantamento),
};

}  // namespace
}  // namespace hostdb::routines
