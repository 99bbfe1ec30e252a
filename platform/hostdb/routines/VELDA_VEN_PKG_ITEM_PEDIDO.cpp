// VELDA_VEN.PKG_ITEM_PEDIDO: an order item's value and the order's items awaiting a price release.

#include <cmath>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

double num(const QVariant& v) {
    return v.isValid() ? v.toDouble() : 0.0;
}

// A code compared as the package compares it (trimmed, any case), without copying the text: the value is
// worked out for every item of a list.
bool is(const QVariant& v, QLatin1String code) {
    if (v.typeId() != QMetaType::QString)
        return v.isValid() && v.toString().trimmed().compare(code, Qt::CaseInsensitive) == 0;
    return QStringView(*static_cast<const QString*>(v.constData())).trimmed().compare(code, Qt::CaseInsensitive) == 0;
}

bool blank(const QVariant& v) {
    if (v.typeId() != QMetaType::QString) return !v.isValid() || v.toString().trimmed().isEmpty();
    return QStringView(*static_cast<const QString*>(v.constData())).trimmed().isEmpty();
}

// (shipped, unit type, weighed qty, unit price, shipped qty, qty, average stock weight, product weight unit,
// product unit, net weight, country, currency index, first foreign currency, places). A unit item of a
// kilogram product is valued by its weight; a shipped item by what went out. The currency arguments are
// taken and not used here.
QVariant calcularValorTotal(Connection&, RoutineArgs& a) {
    const bool expedido = num(a[0]) == 1;
    const bool porUnidade = is(a[1], QLatin1String("U"));
    const double peso = num(a[2]), valor = num(a[3]), expedida = num(a[4]), quantidade = num(a[5]);
    double pesoMedio = num(a[6]);
    if (pesoMedio == 0) pesoMedio = num(a[9]);
    const bool produtoKg = is(blank(a[7]) ? a[8] : a[7], QLatin1String("KG"));
    double base;
    if (porUnidade && produtoKg)
        base = expedido ? (peso != 0 ? peso : quantidade * pesoMedio) : quantidade * pesoMedio;
    else if (porUnidade)
        base = expedido ? (expedida != 0 ? expedida : quantidade) : quantidade;
    else
        base = expedido ? (peso != 0 ? peso : quantidade) : quantidade;
    const int casas = a[13].isValid() ? a[13].toInt() : 2;
    const double fator = std::pow(10.0, casas);
    return std::round(base * valor * fator) / fator;
}

// (order, table, company, customer, condition, issue date, region, agent, species, section, planned qty):
// how many of the order's items are priced below their stored minimum.
QVariant aguardandoLiberacaoPreco(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("PEDIDO"), a[0], BindType::Float);
    return c
        .selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                    "AND VALOR_UNITARIO < VALOR_UNITARIO_MINIMO"),
                     b)
        .toLongLong();
}

// (product, company, date-time, warehouse): the average net weight of the product's boxes in stock there
// (neither shipped nor cancelled); Null when there are none.
QVariant pesoMedio(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("PRODUTO"), a[0]}, {QStringLiteral("EMPRESA"), a[1]}, {QStringLiteral("ALMOXARIFADO"), a[3]}};
    return c.selectValue(QStringLiteral("SELECT AVG(QUANTIDADE) FROM VELDA_PCP.LOTE_ENTRADA\n"
                                        " WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND CODIGO_EMPRESA = :EMPRESA\n"
                                        "   AND (NVL(:ALMOXARIFADO, 0) = 0 OR CODIGO_ALMOXARIFADO = :ALMOXARIFADO)\n"
                                        "   AND ID_ITEM_PEDIDO_LOTE IS NULL AND NVL(EXPEDIDO, 0) = 0 AND NVL(CANCELADO, 0) = 0"),
                         b);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO",
             {in("P_SEQUENCIAL_PRODUTO"), in("P_CODIGO_EMPRESA"), in("P_DATA"), in("P_CODIGO_ALMOXARIFADO")}, pesoMedio),
    function("VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
             {in("P_EXPEDIDO"), in("P_TIPO_UNIDADE_MEDIDA"), in("P_QUANTIDADE_PESO"), in("P_VALOR_UNITARIO"),
              in("P_QUANTIDADE_EXPEDIDO"), in("P_QUANTIDADE"), in("P_PESO_MEDIO_ESTOQUE"), in("P_UNIDADE_PESO"),
              in("P_UNIDADE_MEDIDA"), in("P_PESO_LIQUIDO"), in("P_CODIGO_PAIS"), in("P_CODIGO_INDICE"),
              in("P_MOEDA_ESTRANGEIRA"), in("P_CASAS_DECIMAIS")},
             calcularValorTotal),
    function("VELDA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO",
             {in("P_SEQUENCIAL_PEDIDO"), in("P_SEQUENCIAL_TABELA_PRECO"), in("P_CODIGO_EMPRESA"),
              in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_DATA_EMISSAO"),
              in("P_SEQUENCIAL_REGIAO_VENDA"), in("P_CODIGO_REPRESENTANTE"), in("P_ID_ESPECIE_COBRANCA"),
              in("P_ID_SECAO_COMERCIAL"), in("P_QUANTIDADE_PREVISTA")},
             aguardandoLiberacaoPreco),
};

}  // namespace
}  // namespace hostdb::routines
