// VELDA_VEN.PKG_TABELA_PRECO: prices of a price table.

#include <QVariantList>
#include <QVariantMap>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (table, product, company, client, condition, date, product line, sales region[, representative]):
// the lowest price of the product's items in the table; Null when the table has none. The other
// arguments choose among the installation's rules, which the stand-in does not have.
QVariant precoMinimo(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TABELA"), a[0]}, {QStringLiteral("PRODUTO"), a[1]}};
    return c.selectValue(QStringLiteral("SELECT MIN(PRECO) FROM VELDA_VEN.ITEM_PRECO "
                                        "WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                         binds);
}

// One row of a statement as column -> value; an empty map when there is no row.
QVariantMap primeiraLinha(Connection& c, const QString& sql, const QList<QPair<QString, QVariant>>& binds) {
    auto st = c.prepare(sql);
    for (const auto& [nome, valor] : binds) st->bind(nome, valor);
    st->execute();
    QVariantMap linha;
    if (st->next())
        for (int i = 0; i < st->columnCount(); ++i) linha.insert(st->column(i).name, st->value(i));
    return linha;
}

double numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// PPL_TABELA_PRECO (table, product, company, client, condition, date, line, region, representative, species,
// section, weight, planned quantity, order item, FIFO campaign): one row with the prices the order screens
// choose from. The table's item gives the table, floor, ceiling, promotional and agreement prices (for a "CO"
// table the item of the condition); the latest release of company, client, representative, table and product
// for the condition (or for any) valid on the date gives the released price; the campaign's item its FIFO
// price; a table derived from a base table gives the base table's price of the product.
QVariant pplTabelaPreco(Connection& c, RoutineArgs& a) {
    const QVariant tabela = a[0], produto = a[1], empresa = a[2], cliente = a[3], condicao = a[4], data = a[5];
    const QVariant representante = a[8], campanha = a[14];
    const QVariantMap tab = primeiraLinha(
        c,
        QStringLiteral("SELECT T.TIPO_PRECO, T.SEQUENCIAL_TABELA_PRECO_BASE, B.NUMERO_TABELA NUMERO_TABELA_BASE\n"
                       "  FROM VELDA_VEN.TABELA_PRECO T, VELDA_VEN.TABELA_PRECO B\n"
                       " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
                       "   AND B.SEQUENCIAL_TABELA_PRECO(+) = T.SEQUENCIAL_TABELA_PRECO_BASE"),
        {{QStringLiteral("TABELA"), tabela}});
    const bool porCondicao = tab.value(QStringLiteral("TIPO_PRECO")).toString() == QLatin1String("CO");
    const QVariantMap item = primeiraLinha(
        c,
        QStringLiteral("SELECT PRECO, PRECO_MINIMO, PRECO_MINIMO_TABELA, PRECO_MAXIMO, PRECO_PROMOCAO, PRECO_ACORDO,\n"
                       "       PESO_MINIMO_NEGOCIADO\n"
                       "  FROM VELDA_VEN.ITEM_PRECO\n"
                       " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO\n") +
            (porCondicao ? QStringLiteral("   AND SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO") : QString()),
        porCondicao ? QList<QPair<QString, QVariant>>{{QStringLiteral("TABELA"), tabela},
                                                      {QStringLiteral("PRODUTO"), produto},
                                                      {QStringLiteral("CONDICAO"), condicao}}
                    : QList<QPair<QString, QVariant>>{{QStringLiteral("TABELA"), tabela}, {QStringLiteral("PRODUTO"), produto}});
    const QVariantMap liberacao = primeiraLinha(
        c,
        QStringLiteral("SELECT PRECO_LIBERADO, NVL(VENDA_LIBERADA, 0) VENDA_LIBERADA FROM VELDA_VEN.LIBERACAO_PRECO\n"
                       " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_CLIENTE = :CLIENTE\n"
                       "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE AND SEQUENCIAL_TABELA_PRECO = :TABELA\n"
                       "   AND SEQUENCIAL_PRODUTO = :PRODUTO\n"
                       "   AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)\n"
                       "   AND TRUNC(:DATA) BETWEEN TRUNC(DATA_VENCIMENTO) AND TRUNC(NVL(DATA_VENCIMENTO_FINAL, DATA_VENCIMENTO))\n"
                       " ORDER BY ID_LIBERACAO_PRECO DESC"),
        {{QStringLiteral("EMPRESA"), empresa},
         {QStringLiteral("CLIENTE"), cliente},
         {QStringLiteral("REPRESENTANTE"), representante},
         {QStringLiteral("TABELA"), tabela},
         {QStringLiteral("PRODUTO"), produto},
         {QStringLiteral("CONDICAO"), condicao},
         {QStringLiteral("DATA"), data}});
    const QVariantMap fifo = primeiraLinha(
        c, QStringLiteral("SELECT PRECO FROM VELDA_VEN.CAMPANHA_FIFO_ITEM WHERE ID_CAMPANHA_FIFO = :CAMPANHA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
        {{QStringLiteral("CAMPANHA"), campanha}, {QStringLiteral("PRODUTO"), produto}});
    const QVariant base = tab.value(QStringLiteral("SEQUENCIAL_TABELA_PRECO_BASE"));
    QVariantMap itemBase;
    if (numero(base) != 0)
        itemBase = primeiraLinha(c,
                                 QStringLiteral("SELECT SEQUENCIAL_PRODUTO, PRECO FROM VELDA_VEN.ITEM_PRECO\n"
                                                " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                                 {{QStringLiteral("TABELA"), base}, {QStringLiteral("PRODUTO"), produto}});
    const bool temItem = !item.isEmpty();
    const bool forcada = !liberacao.isEmpty() && numero(liberacao.value(QStringLiteral("VENDA_LIBERADA"))) == 1;
    QVariantMap linha;
    linha.insert(QStringLiteral("VENDA_LIBERADA"), (temItem || forcada) ? 1 : 0);
    linha.insert(QStringLiteral("PRECO_TABELA"), numero(item.value(QStringLiteral("PRECO"))));
    for (const char* coluna : {"PRECO_MINIMO", "PRECO_MINIMO_TABELA", "PRECO_MAXIMO", "PRECO_PROMOCAO", "PRECO_ACORDO"})
        linha.insert(QLatin1String(coluna), numero(item.value(QLatin1String(coluna))));
    linha.insert(QStringLiteral("PRECO_LIBERADO"), numero(liberacao.value(QStringLiteral("PRECO_LIBERADO"))));
    linha.insert(QStringLiteral("PRECO_BASE"), numero(itemBase.value(QStringLiteral("PRECO"))));
    linha.insert(QStringLiteral("PRECO_FIFO"), numero(fifo.value(QStringLiteral("PRECO"))));
    linha.insert(QStringLiteral("PESO_MINIMO_NEGOCIADO"), numero(item.value(QStringLiteral("PESO_MINIMO_NEGOCIADO"))));
    linha.insert(QStringLiteral("TABELA_PRECO_BASE"), numero(base));
    linha.insert(QStringLiteral("SEQUENCIAL_PRODUTO_BASE"), itemBase.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
    linha.insert(QStringLiteral("NUMERO_TABELA_BASE"), tab.value(QStringLiteral("NUMERO_TABELA_BASE")));
    return QVariantList{linha};
}

// (table, product, line, condition, client, region): the table's price of the product.
QVariant valorUnitarioTabela(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TABELA"), a[0]}, {QStringLiteral("PRODUTO"), a[1]}};
    return c.selectValue(QStringLiteral("SELECT MIN(PRECO) FROM VELDA_VEN.ITEM_PRECO "
                                        "WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                         binds);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO",
             {in("P_SEQUENCIAL_TABELA_PRECO"), in("P_SEQUENCIAL_PRODUTO"), in("P_CODIGO_EMPRESA"),
              in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_DATA"),
              inDefault("P_SEQUENCIAL_LINHA", QVariant()), inDefault("P_SEQUENCIAL_REGIAO_VENDA", QVariant()),
              inDefault("P_CODIGO_REPRESENTANTE", QVariant())},
             precoMinimo),
    function("VELDA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
             {in("SEQ_TABELA_PRECO"), in("SEQ_PRODUTO"), in("CODIGO_EMPRESA"), in("CODIGO_CLIENTE"),
              in("SEQ_CONDICAO_PAGAMENTO"), in("DATA"), in("SEQUENCIAL_LINHA"), in("SEQUENCIAL_REGIAO_VENDA"),
              in("CODIGO_REPRESENTANTE"), in("SEQ_ESPECIE_COBRANCA"), in("ID_SECAO_COMERCIAL"), in("PESO"),
              // The return order entry passes the first twelve only.
              inDefault("QUANTIDADE_PREVISTA", QVariant()), inDefault("SEQUENCIAL_ITEM_PEDIDO", QVariant()),
              inDefault("ID_CAMPANHA_FIFO", QVariant())},
             pplTabelaPreco),
    function("VELDA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA",
             {in("P_SEQUENCIAL_TABELA_PRECO"), in("P_SEQUENCIAL_PRODUTO"), in("P_SEQUENCIAL_LINHA"),
              in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_REGIAO_VENDA")},
             valorUnitarioTabela),
};

}  // namespace
}  // namespace hostdb::routines
