// VELDA_FIN.PKG_CLIENTE: how a customer is named for a company, its credit limit, its open debt and what
// its open orders are worth.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (customer, company): the corporate name when the company shows customers by it (TIPO_NOME_CLIENTE "R"),
// else the trade name. Null for an unknown customer.
QVariant retornaNomeCliente(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("CLIENTE"), a[0], BindType::Float);
    b.set(QStringLiteral("EMPRESA"), a[1], BindType::Float);
    return c.selectValue(
        QStringLiteral(
            "SELECT DECODE((SELECT TIPO_NOME_CLIENTE FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
            ":EMPRESA), 'R', C.RAZAO_SOCIAL, C.NOME_FANTAZIA) FROM VELDA_FIN.CLIENTE C "
            "WHERE C.CODIGO_CLIENTE = :CLIENTE"),
        b);
}

// The client's other open orders ("A"/"E", not the given one) of the company (0: of every company):
// quantity × unit value of their items.
QVariant pedidosPendentes(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("CLIENTE"), a[0]},
                {QStringLiteral("EMPRESA"), a[1]},
                {QStringLiteral("PEDIDO"), a[2]}};
    const QVariant v = c.selectValue(
        QStringLiteral("SELECT NVL(SUM(I.QUANTIDADE * I.VALOR_UNITARIO), 0)\n"
                       "  FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                       "P.SEQUENCIAL_PEDIDO\n"
                       " WHERE P.CODIGO_CLIENTE = :CLIENTE AND (NVL(:EMPRESA, 0) = 0 OR P.CODIGO_EMPRESA = :EMPRESA)\n"
                       "   AND P.SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, 0) AND P.SITUACAO IN ('A', 'E')"),
        binds);
    return v.isValid() ? v : QVariant(0.0);
}

// The client's credit limit column, 0 when empty.
QVariant limiteCredito(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("CLIENTE"), a[0]}};
    const QVariant v =
        c.selectValue(QStringLiteral("SELECT NVL(LIMITE_CREDITO, 0) FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"), b);
    return v.isValid() ? v : QVariant(0.0);
}

// The client's open receivables (titles not yet settled).
QVariant valorDebito(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("CLIENTE"), a[0]}};
    const QVariant v = c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_FIN.TITULO_RECEBER "
                                                    "WHERE CODIGO_CLIENTE = :CLIENTE AND DATA_BAIXA IS NULL"),
                                     b);
    return v.isValid() ? v : QVariant(0.0);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO", {in("P_CODIGO_CLIENTE")}, limiteCredito),
    function("VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO", {in("P_CODIGO_CLIENTE")}, valorDebito),
    function("VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES",
             {in("P_CODIGO_CLIENTE"), in("P_CODIGO_EMPRESA"), in("P_SEQUENCIAL_PEDIDO")}, pedidosPendentes),
    function("VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {in("P_CODIGO_CLIENTE"), in("P_CODIGO_EMPRESA")},
             retornaNomeCliente),
};

}  // namespace
}  // namespace hostdb::routines
