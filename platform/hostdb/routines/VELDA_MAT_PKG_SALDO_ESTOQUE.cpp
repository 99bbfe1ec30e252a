// VELDA_MAT.PKG_SALDO_ESTOQUE: the boxes and weight available of a material's products, from the boxes in
// stock (neither shipped nor cancelled).

#include <QVariantList>
#include <QVariantMap>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// One row per product of the material with boxes in stock: its key, the boxes and their weight under the
// given column names. `empresa` Null: any company.
QVariant saldo(Connection& c, const QVariant& empresa, const QVariant& almoxarifado, const QVariant& material,
               const QString& colunaCaixas, const QString& colunaPeso) {
    auto st = c.prepare(QStringLiteral(
        "SELECT P.SEQUENCIAL_PRODUTO, COUNT(L.ID_LOTE_ENTRADA), NVL(SUM(L.QUANTIDADE), 0)\n"
        "  FROM VELDA_VEN.PRODUTO P, VELDA_PCP.LOTE_ENTRADA L\n"
        " WHERE P.CODIGO_MATERIAL = :MATERIAL AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        "   AND (:EMPRESA IS NULL OR L.CODIGO_EMPRESA = :EMPRESA)\n"
        "   AND (NVL(:ALMOXARIFADO, 0) = 0 OR L.CODIGO_ALMOXARIFADO = :ALMOXARIFADO)\n"
        "   AND L.ID_ITEM_PEDIDO_LOTE IS NULL AND NVL(L.EXPEDIDO, 0) = 0 AND NVL(L.CANCELADO, 0) = 0\n"
        " GROUP BY P.SEQUENCIAL_PRODUTO"));
    st->bind(QStringLiteral("MATERIAL"), material);
    st->bind(QStringLiteral("EMPRESA"), empresa);
    st->bind(QStringLiteral("ALMOXARIFADO"), almoxarifado);
    st->execute();
    QVariantList linhas;
    while (st->next()) {
        QVariantMap linha;
        linha.insert(QStringLiteral("SEQUENCIAL_PRODUTO"), st->value(0));
        linha.insert(colunaCaixas, st->value(1));
        linha.insert(colunaPeso, st->value(2));
        linhas << linha;
    }
    return linhas;
}

const RoutineRegistrar registrar{
    // (company, warehouse, material, date)
    function("VELDA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
             {in("P_CODIGO_EMPRESA"), in("P_CODIGO_ALMOXARIFADO"), in("P_CODIGO_MATERIAL"), in("P_DATA")},
             [](Connection& c, RoutineArgs& a) {
                 return saldo(c, a[0], a[1], a[2], QStringLiteral("QTDE_DISPONIVEL_PRODUCAO"),
                              QStringLiteral("PESO_DISPONIVEL_PRODUCAO"));
             }),
    // (warehouse, material, date, shipping date)
    function("VELDA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
             {in("P_CODIGO_ALMOXARIFADO"), in("P_CODIGO_MATERIAL"), in("P_DATA"), in("P_DATA_EMBARQUE")},
             [](Connection& c, RoutineArgs& a) {
                 return saldo(c, QVariant(), a[0], a[1], QStringLiteral("QUANTIDADE_DISPONIVEL"),
                              QStringLiteral("PESO_DISPONIVEL"));
             }),
};

}  // namespace
}  // namespace hostdb::routines
