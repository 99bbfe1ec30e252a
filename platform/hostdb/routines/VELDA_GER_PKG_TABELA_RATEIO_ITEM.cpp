// VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(table, title): the title's cost lines become
// the apportionment table's items, each its percentage of the title's value. The caller's block commits.
// INCLUIR_NOTA_ENTRADA_CUSTO(table, note): one cost line of the incoming note per item of the table, each
// its percentage of what the note still has to distribute (its total less its lines), rounded to cents,
// the last line taking the remainder; the account is the one whose number is the item's commitment.
// Nothing is written when nothing is left; the caller's block commits.
// INCLUIR_DISTRIBUICAO_ENTRADA(table, warehouse, material, note): one distribution row of the incoming item
// (note, material, warehouse) per item of the table, each its percentage of what the item still has to
// distribute (goods total, accessory expenses and freight less its rows), rounded to cents, the last row
// taking the remainder. Nothing is written when nothing is left; the caller's block commits.

#include <cmath>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/CustoTituloPagar.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The table's items in their order: commitment, cost object and percentage.
std::vector<ParteCusto> PartesDaTabela(Connection& c, const QVariant& tabela) {
    auto q = c.prepare(QStringLiteral(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM VELDA_GER.TABELA_RATEIO_ITEM\n"
        " WHERE ID_TABELA_RATEIO = :TABELA ORDER BY ID_TABELA_RATEIO_ITEM"));
    q->bind(QStringLiteral("TABELA"), tabela);
    q->execute();
    std::vector<ParteCusto> partes;
    while (q->next()) partes.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
    return partes;
}

// Each item's percentage of the amount in cents, the last one taking the remainder.
std::vector<double> Reparte(double aDistribuir, const std::vector<ParteCusto>& partes) {
    std::vector<double> valores;
    double distribuido = 0;
    for (size_t i = 0; i < partes.size(); ++i) {
        const double parte = i + 1 == partes.size() ? std::round((aDistribuir - distribuido) * 100) / 100
                                                    : std::round(aDistribuir * partes[i].peso) / 100;
        distribuido += parte;
        valores.push_back(parte);
    }
    return valores;
}

const RoutineRegistrar registrar{
    procedure("VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR",
              {in("P_ID_TABELA_RATEIO"), in("P_SEQUENCIAL_TITULO_PAGAR")},
              [](Connection& c, RoutineArgs& a) {
                  const std::vector<ParteCusto> partes = PartesDaTabela(c, a[0]);
                  SubstituiCustosTituloPagar(c, a[1], partes, QStringLiteral("T"));
              }),
    procedure("VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO",
              {in("P_ID_TABELA_RATEIO"), in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds n{{QStringLiteral("NOTA"), a[1]}};
                  const double saldo =
                      c.selectValue(QStringLiteral(
                                        "SELECT NVL(N.VALOR_TOTAL, 0) - NVL((SELECT SUM(C.VALOR) FROM VELDA_MAT.NOTA_ENTRADA_CUSTO C\n"
                                        "                                     WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0)\n"
                                        "  FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                    n)
                          .toDouble();
                  const double aDistribuir = std::round(saldo * 100) / 100;
                  if (aDistribuir <= 0) return;
                  const std::vector<ParteCusto> partes = PartesDaTabela(c, a[0]);
                  const std::vector<double> valores = Reparte(aDistribuir, partes);
                  for (size_t i = 0; i < partes.size(); ++i) {
                      const double parte = valores[i];
                      Binds b{{QStringLiteral("NOTA"), a[1]},
                              {QStringLiteral("EMPENHO"), partes[i].empenho},
                              {QStringLiteral("OBJETO"), partes[i].objetoCusto},
                              {QStringLiteral("VALOR"), parte}};
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,\n"
                                    "  CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)\n"
                                    "VALUES (VELDA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :NOTA, :EMPENHO, :OBJETO,\n"
                                    "  (SELECT MIN(CC.CODIGO_CONTA_CONTABIL) FROM VELDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :EMPENHO),\n"
                                    "  :VALOR, 'T')"),
                                b);
                  }
              }),
    procedure("VELDA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA",
              {in("P_ID_TABELA_RATEIO"), in("P_CODIGO_ALMOXARIFADO"), in("P_CODIGO_MATERIAL"),
               in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds item{{QStringLiteral("ALMOXARIFADO"), a[1]},
                             {QStringLiteral("MATERIAL"), a[2]},
                             {QStringLiteral("NOTA"), a[3]}};
                  const double saldo =
                      c.selectValue(QStringLiteral(
                                        "SELECT NVL(SUM(NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)), 0) -\n"
                                        "       NVL((SELECT SUM(O.VALOR) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                                        "             WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.CODIGO_MATERIAL = :MATERIAL\n"
                                        "               AND NVL(O.CODIGO_ALMOXARIFADO, 0) = NVL(:ALMOXARIFADO, 0)), 0)\n"
                                        "  FROM VELDA_MAT.ITEM_ENTRADA I\n"
                                        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.CODIGO_MATERIAL = :MATERIAL\n"
                                        "   AND NVL(I.CODIGO_ALMOXARIFADO, 0) = NVL(:ALMOXARIFADO, 0)"),
                                    item)
                          .toDouble();
                  const double aDistribuir = std::round(saldo * 100) / 100;
                  if (aDistribuir <= 0) return;
                  const std::vector<ParteCusto> partes = PartesDaTabela(c, a[0]);
                  const std::vector<double> valores = Reparte(aDistribuir, partes);
                  for (size_t i = 0; i < partes.size(); ++i) {
                      const double parte = valores[i];
                      Binds b = item;
                      b.set(QStringLiteral("EMPENHO"), partes[i].empenho);
                      b.set(QStringLiteral("OBJETO"), partes[i].objetoCusto);
                      b.set(QStringLiteral("VALOR"), parte);
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,\n"
                                    "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO,\n"
                                    "  CODIGO_OBJETO_CUSTO, VALOR)\n"
                                    "VALUES (VELDA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL, :NOTA, :MATERIAL, :ALMOXARIFADO,\n"
                                    "  :EMPENHO, :OBJETO, :VALOR)"),
                                b);
                  }
              }),
};

}  // namespace
}  // namespace hostdb::routines
