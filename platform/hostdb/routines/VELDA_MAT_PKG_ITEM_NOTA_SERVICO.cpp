// VELDA_MAT.PKG_ITEM_NOTA_SERVICO: whether the IPI of an item enters its ICMS base; moving an asset of
// an item (VELDA_MAT.BEM) to a cost object, place, person and situation; spreading a typed note's
// discount lines and freight over its items.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

#include <utility>
#include <vector>

namespace hostdb::routines {
namespace {

// The IPI joins the ICMS base when the goods go to a final consumer: 1 when the product exists and
// the customer is flagged CONSUMIDOR_FINAL = 1, else 0.
QVariant somaIpiBaseCalculoIcms(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("CLIENTE"), a[1], BindType::Float);
    binds.set(QStringLiteral("PRODUTO"), a[2], BindType::Float);
    const QVariant n =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE C "
                                     "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND C.CODIGO_CLIENTE = :CLIENTE "
                                     "AND NVL(C.CONSUMIDOR_FINAL, 0) = 1"),
                      binds);
    return qlonglong(n.toLongLong() > 0 ? 1 : 0);
}

// The asset takes the given cost object, place, responsible person, situation and place remark (the
// note and the other arguments are the package's own bookkeeping).
void atualizaBem(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("BEM"), a[1]},      {QStringLiteral("OBJETO"), a[4]},   {QStringLiteral("LOCAL"), a[5]},
            {QStringLiteral("RESPONSAVEL"), a[6]}, {QStringLiteral("SITUACAO"), a[9]}, {QStringLiteral("OBS"), a[10]}};
    c.execute(QStringLiteral("UPDATE VELDA_MAT.BEM SET OBJETO_CUSTO = :OBJETO, ID_LOCAL_BEM = :LOCAL, "
                             "RESPONSAVEL = :RESPONSAVEL, SITUACAO = :SITUACAO, OBSERVACAO_LOCAL = :OBS WHERE ID_BEM = :BEM"),
              b);
}

// Spreads a note's amount over its items by their value, in cents: each item its share, the last item
// what is left (all of it when the items are worth nothing). No commit.
void rateia(Connection& c, const QVariant& nota, const QString& origem, const char* coluna) {
    Binds b{{QStringLiteral("NOTA"), nota}};
    const qlonglong total = qRound64(c.selectValue(origem, b).toDouble() * 100);
    std::vector<std::pair<QVariant, double>> itens;
    auto q = c.prepare(QStringLiteral("SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(VALOR_TOTAL, 0) FROM VELDA_MAT.ITEM_NOTA_SERVICO "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"));
    q->bind(QStringLiteral("NOTA"), nota);
    q->execute();
    double soma = 0;
    while (q->next()) {
        itens.emplace_back(q->value(0), q->value(1).toDouble());
        soma += q->value(1).toDouble();
    }
    qlonglong distribuido = 0;
    for (size_t i = 0; i < itens.size(); ++i) {
        qlonglong parte = 0;
        if (i + 1 == itens.size())
            parte = total - distribuido;
        else if (soma > 0)
            parte = qRound64(double(total) * itens[i].second / soma);
        distribuido += parte;
        Binds u{{QStringLiteral("ITEM"), itens[i].first}, {QStringLiteral("VALOR"), double(parte) / 100.0}};
        c.execute(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET %1 = :VALOR WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM")
                      .arg(QLatin1String(coluna)),
                  u);
    }
}

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) {
                  rateia(c, a[0],
                         QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_MAT.NOTA_SAIDA_DESCONTO "
                                        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                         "VALOR_DESCONTO_RATEIO");
              }),
    procedure("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) {
                  rateia(c, a[0],
                         QStringLiteral("SELECT NVL(MAX(FRETE), 0) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                         "VALOR_FRETE_RATEIO");
              }),
    procedure("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.ATUALIZA_BEM",
              {in("P_SEQUENCIAL_NOTA_SAIDA"), in("P_ID_BEM"), in("P_ID_ITEM"), in("P_OPERACAO"), in("P_OBJETO_CUSTO"),
               in("P_ID_LOCAL_BEM"), in("P_RESPONSAVEL"), in("P_DATA"), in("P_USUARIO"), in("P_SITUACAO"),
               in("P_OBSERVACAO_LOCAL")},
              atualizaBem),
    function("VELDA_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS",
             {in("P_SEQUENCIAL_CATEGORIA_PEDIDO"), in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_PRODUTO")},
             somaIpiBaseCalculoIcms),
};

}  // namespace
}  // namespace hostdb::routines
