// VELDA_FIN.PKG_TITULO_PAGAR: whether a payable title's short due term was released for a user, and what of
// an advance was compensated.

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

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
             {in("P_CODIGO_EMPRESA"), in("P_CODIGO_FORNECEDOR"), in("P_NUMERO_TITULO"),
              in("P_USUARIO_LIBERADO"), in("P_DATA_VENCIMENTO")},
             liberacaoVencimentoPagar),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             valorCompensacaoAdiantamento),
};

}  // namespace
}  // namespace hostdb::routines
