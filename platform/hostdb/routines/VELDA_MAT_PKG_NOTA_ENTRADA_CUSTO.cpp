// VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(note, title[, due date]): apportions the cost of
// an incoming invoice's payable title: the title's cost lines become the note's cost lines
// (VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA, per commitment and cost object) in proportion to the title's value.
// The caller's block commits. Each call is also recorded (kGeraCustoTituloPagarChamadas) for the callers'
// checks.
// GERA_CUSTO_NOTA_FRETE(note): for a freight note with goods notes (VELDA_MAT.FRETE_NOTA_ENTRADA), the
// note's value shared among the goods notes by their totals and, within each, by its cost lines: one 'A'
// line per goods note's cost line, the previous 'A' lines replaced, cents rounded, the last line taking
// what rounding left. A note without goods notes keeps its lines. Recorded the same way
// (kGeraCustoNotaFreteChamadas).

#include <vector>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/hostdb/routines/CustoTituloPagar.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

struct LinhaCusto {
    QVariant empenho, objeto, conta;
    double valor;
};

void GeraCustoNotaFrete(Connection& c, const QVariant& nota) {
    using namespace hostdb::decimal;
    auto notas = c.prepare(QStringLiteral(
        "SELECT F.SEQUENCIAL_NOTA_ENTRADA, NVL(N.VALOR_TOTAL, 0) FROM VELDA_MAT.FRETE_NOTA_ENTRADA F\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE F.SEQUENCIAL_NOTA_FRETE = :NOTA ORDER BY F.SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    notas->bind(QStringLiteral("NOTA"), nota);
    notas->execute();
    std::vector<std::pair<QVariant, double>> mercadorias;
    double somaNotas = 0;
    while (notas->next()) {
        mercadorias.emplace_back(notas->value(0), notas->value(1).toDouble());
        somaNotas = add(somaNotas, notas->value(1).toDouble());
    }
    if (mercadorias.empty()) return;
    Binds bn{{QStringLiteral("NOTA"), nota}};
    const double frete =
        c.selectValue(QStringLiteral("SELECT NVL(VALOR_TOTAL, 0) FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"), bn)
            .toDouble();
    std::vector<LinhaCusto> linhas;
    for (const auto& [mercadoria, total] : mercadorias) {
        auto q = c.prepare(QStringLiteral(
            "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, NVL(VALOR, 0)\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY ID_NOTA_ENTRADA_CUSTO"));
        q->bind(QStringLiteral("NOTA"), mercadoria);
        q->execute();
        std::vector<LinhaCusto> daNota;
        double somaLinhas = 0;
        while (q->next()) {
            daNota.push_back({q->value(0), q->value(1), q->value(2), q->value(3).toDouble()});
            somaLinhas = add(somaLinhas, q->value(3).toDouble());
        }
        if (somaLinhas == 0 || somaNotas == 0) continue;
        const double parte = div(mul(frete, total), somaNotas);
        for (LinhaCusto& l : daNota) {
            l.valor = roundToScale(div(mul(parte, l.valor), somaLinhas), 2);
            linhas.push_back(l);
        }
    }
    if (linhas.empty()) return;
    double distribuido = 0;
    for (size_t i = 0; i + 1 < linhas.size(); ++i) distribuido = add(distribuido, linhas[i].valor);
    linhas.back().valor = roundToScale(sub(frete, distribuido), 2);
    c.execute(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ORIGEM = 'A'"), bn);
    for (const LinhaCusto& l : linhas) {
        Binds b{{QStringLiteral("NOTA"), nota}, {QStringLiteral("EMPENHO"), l.empenho},
                {QStringLiteral("OBJETO"), l.objeto}, {QStringLiteral("CONTA"), l.conta},
                {QStringLiteral("VALOR"), l.valor}};
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,\n"
                      "  CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)\n"
                      "VALUES (VELDA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :NOTA, :EMPENHO, :OBJETO, :CONTA, :VALOR, 'A')"),
                  b);
    }
}

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR",
              {in("P_SEQUENCIAL_NOTA_ENTRADA"), in("P_SEQUENCIAL_TITULO_PAGAR"),
               inDefault("P_DATA_VENCIMENTO", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraCustoTituloPagarChamadas).toList();
                  chamadas << QVariant(QVariantList{a[0], a[1], a[2]});
                  c.packageState(kGeraCustoTituloPagarChamadas) = chamadas;
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  auto q = c.prepare(QStringLiteral(
                      "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, SUM(VALOR) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(VALOR, 0) <> 0\n"
                      " GROUP BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO"));
                  q->bind(QStringLiteral("NOTA"), a[0]);
                  q->execute();
                  std::vector<ParteCusto> partes;
                  while (q->next()) partes.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
                  if (partes.empty()) return;
                  SubstituiCustosTituloPagar(c, a[1], partes, QStringLiteral("N"));
              }),
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraCustoNotaFreteChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kGeraCustoNotaFreteChamadas) = chamadas;
                  GeraCustoNotaFrete(c, a[0]);
              }),
};

}  // namespace
}  // namespace hostdb::routines
