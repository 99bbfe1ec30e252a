// VELDA_FIN.PKG_CLIENTE: how a customer is named for a company, its credit limit, its open debt, what
// its open orders are worth and the address of a delivery place.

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

// The client's other open, uninvoiced orders ("A"/"E" without an outgoing note, not the given one) of the
// company (0: of every company), each item valued as the order's total values it (a unit item of a
// kilogram product by its weight, a shipped item by what went out).
QVariant pedidosPendentes(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("CLIENTE"), a[0]},
                {QStringLiteral("EMPRESA"), a[1]},
                {QStringLiteral("PEDIDO"), a[2]}};
    const QVariant v = c.selectValue(
        QStringLiteral("SELECT NVL(SUM(VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(I.EXPEDIDO, I.TIPO_UNIDADE_MEDIDA,\n"
                       "         I.QUANTIDADE_PESO, I.VALOR_UNITARIO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE,\n"
                       "         I.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,\n"
                       "         NULL, NULL, NULL, 2)), 0)\n"
                       "  FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                       "P.SEQUENCIAL_PEDIDO\n"
                       "  LEFT JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       " WHERE P.CODIGO_CLIENTE = :CLIENTE AND (NVL(:EMPRESA, 0) = 0 OR P.CODIGO_EMPRESA = :EMPRESA)\n"
                       "   AND P.SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, 0) AND P.SITUACAO IN ('A', 'E')\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = "
                       "P.SEQUENCIAL_PEDIDO)"),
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

// (client, place): the place's address as one text, or the client's main address for place 0; Null when
// neither exists.
QVariant retornaLocalEntrega(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("CLIENTE"), a[0], BindType::Float);
    const QString endereco = QStringLiteral(
        "X.ENDERECO || DECODE(X.NUMERO, NULL, NULL, ', ' || X.NUMERO) || DECODE(X.BAIRRO, NULL, NULL, ' - ' || X.BAIRRO) ||\n"
        " DECODE(X.CIDADE, NULL, NULL, ' - ' || X.CIDADE) || DECODE(X.UF, NULL, NULL, '/' || X.UF)");
    if (a[1].isValid() && a[1].toDouble() != 0) {
        b.set(QStringLiteral("LOCAL"), a[1], BindType::Float);
        return c.selectValue(QStringLiteral("SELECT ") + endereco +
                                 QStringLiteral(" FROM VELDA_FIN.LOCAL_ENTREGA X WHERE X.CODIGO_CLIENTE = :CLIENTE "
                                                "AND X.SEQUENCIAL_LOCAL_ENTREGA = :LOCAL"),
                             b);
    }
    return c.selectValue(
        QStringLiteral("SELECT ") + endereco + QStringLiteral(" FROM VELDA_FIN.CLIENTE X WHERE X.CODIGO_CLIENTE = :CLIENTE"), b);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_CLIENTE.LIMITE_CREDITO", {in("P_CODIGO_CLIENTE")}, limiteCredito),
    function("VELDA_FIN.PKG_CLIENTE.VALOR_DEBITO", {in("P_CODIGO_CLIENTE")}, valorDebito),
    function("VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES",
             {in("P_CODIGO_CLIENTE"), in("P_CODIGO_EMPRESA"), in("P_SEQUENCIAL_PEDIDO")}, pedidosPendentes),
    function("VELDA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", {in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_LOCAL_ENTREGA")},
             retornaLocalEntrega),
    function("VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {in("P_CODIGO_CLIENTE"), in("P_CODIGO_EMPRESA")},
             retornaNomeCliente),
};

}  // namespace
}  // namespace hostdb::routines
