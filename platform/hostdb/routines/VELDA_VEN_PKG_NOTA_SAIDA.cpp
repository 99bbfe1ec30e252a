// VELDA_VEN.PKG_NOTA_SAIDA: the date a company bills on (the server's date, without time), the undo
// of an order's invoicing on a loading list (its notes with their items, title links and electronic
// notes), and the invoicing of a loading list: its notes, receivable titles and order situations, the zizevidi notes of its distribution and the advance invoicing of a
// container. None of them commits: the caller does.

#include <array>
#include <cmath>
#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/NotaFiscalSaida.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The highest key or number + 1, read under the write lock the note's transaction then keeps until the
// row holding it is written and committed (Numbering.h).
QVariant proximo(Connection& c, const QString& sql, Binds b = {}) {
    takeWriteLock(c);
    return c.selectValue(sql, b).toLongLong() + 1;
}

void exigeRomaneio(Connection& c, const QVariant& romaneio) {
    Binds b{{QStringLiteral("R"), romaneio}};
    if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"), b)
            .toLongLong() == 0)
        RaiseApplicationError(-20001, QStringLiteral("Romaneio %1 não encontrado.").arg(romaneio.toString()));
}

QVariant dataNota(Connection& c, const QVariant& data) {
    if (data.isValid() && !data.toString().isEmpty()) return data;
    return c.selectValue(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL"));
}

// One outgoing note of the order for the customer, of the order's category, charge species and payment
// condition and the list's carrier, issued and leaving on the billing date; returns SEQUENCIAL_NOTA_SAIDA.
// Its NF-e record is made once its items are in (nfe()). An invoiced note is of origin 'A', species "NFe"
// (model 55), in the national currency (MOEDA_NACIONAL: the register lists a note only with its
// currency) and of its customer's state.
QVariant geraNota(Connection& c, const QVariant& romaneio, const QVariant& pedido, const QVariant& empresa,
                  const QVariant& cliente, const QVariant& data, double valor) {
    const QVariant sequencial =
        proximo(c, QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) FROM VELDA_MAT.NOTA_SAIDA"));
    const QVariant numero = proximo(
        c, QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) FROM VELDA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E"),
        Binds{{QStringLiteral("E"), empresa}});
    const double centavos = std::round(valor * 100.0) / 100.0;
    Binds b{{QStringLiteral("SEQ"), sequencial},  {QStringLiteral("NUMERO"), numero},
            {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("PEDIDO"), pedido},
            {QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("DATA"), data},
            {QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("VALOR"), centavos}};
    c.execute(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                             "SERIE, ESPECIE, CODIGO_MODELO_DOCUMENTO, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO, "
                             "SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, "
                             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE, "
                             "SEQUENCIAL_TRANSPORTADORA, FINALIDADE_EMISSAO, CODIGO_INDICE, UF) "
                             "SELECT :SEQ, :EMPRESA, :NUMERO, '1', 'NFe', '55', :DATA, :DATA, :PEDIDO, 'G', :ROMANEIO, "
                             ":CLIENTE, 'A', :VALOR, :VALOR, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.ID_ESPECIE_COBRANCA, "
                             "P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.TIPO_FRETE, NVL(R.SEQUENCIAL_TRANSPORTADORA, "
                             "P.SEQUENCIAL_TRANSPORTADORA), 1, NVL((SELECT MAX(MOEDA_NACIONAL) FROM VELDA.CONFIG_VELDA), 1), "
                             "NVL(CL.UF, EN.UF) FROM DUAL LEFT JOIN VELDA_VEN.PEDIDO P ON "
                             "P.SEQUENCIAL_PEDIDO = :PEDIDO LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                             "LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = :CLIENTE "
                             "LEFT JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE"),
              b);
    return sequencial;
}

// The note's weights from its items and its NF-e record with its TX2 rows.
void nfe(Connection& c, const QVariant& nota) {
    Binds b{{QStringLiteral("NOTA"), nota}};
    c.execute(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:NOTA); END;"), b);
    GeraNotaFiscalSaida(c, nota);
}

// FATURAMENTO: the orders of the list with something left to invoice get one note each (with an item per
// order item left to invoice) and one title
// "<order>-1" of the note's value, which the note's NF-e bills; they go to 'F'.
void fatura(Connection& c, RoutineArgs& a) {
    exigeRomaneio(c, a[0]);
    const QVariant data = dataNota(c, a[1]);
    auto pedidos = c.prepare(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, P.ID_ESPECIE_COBRANCA, "
        "(SELECT SUM(NVL(I.QUANTIDADE_FATURAR, 0) * NVL(I.VALOR_UNITARIO, 0)) FROM VELDA_VEN.ITEM_PEDIDO I "
        "  WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR "
        "FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :R AND NVL(P.SITUACAO, ' ') NOT IN ('F', 'C', 'E') "
        "AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "AND I.QUANTIDADE_FATURAR > 0) ORDER BY P.SEQUENCIAL_PEDIDO"));
    pedidos->bind(QStringLiteral("R"), a[0]);
    pedidos->execute();
    struct Pedido {
        QVariant numero, empresa, cliente, especie;
        double valor;
    };
    std::vector<Pedido> lista;
    while (pedidos->next())
        lista.push_back({pedidos->value(0), pedidos->value(1), pedidos->value(2), pedidos->value(3),
                         pedidos->value(4).toDouble()});
    for (const Pedido& p : lista) {
        const QVariant nota = geraNota(c, a[0], p.numero, p.empresa, p.cliente, data, p.valor);
        // The note's items: what each order item has left to invoice.
        Binds itens{{QStringLiteral("NOTA"), nota}, {QStringLiteral("PEDIDO"), p.numero}};
        c.execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                                 "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, "
                                 "VALOR_UNITARIO) SELECT VELDA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL, :NOTA, "
                                 "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NVL(TIPO_UNIDADE_MEDIDA, 'U'), "
                                 "QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO FROM VELDA_VEN.ITEM_PEDIDO "
                                 "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND QUANTIDADE_FATURAR > 0"),
                  itens);
        nfe(c, nota);
        const QVariant titulo = proximo(
            c, QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_TITULO_RECEBER), 0) FROM VELDA_FIN.TITULO_RECEBER"));
        Binds b{{QStringLiteral("T"), titulo},          {QStringLiteral("EMPRESA"), p.empresa},
                {QStringLiteral("CLIENTE"), p.cliente}, {QStringLiteral("NUMERO"), p.numero.toString() + "-1"},
                {QStringLiteral("DATA"), data},         {QStringLiteral("VALOR"), p.valor},
                {QStringLiteral("ESPECIE"), p.especie}, {QStringLiteral("NOTA"), nota},
                {QStringLiteral("PEDIDO"), p.numero},   {QStringLiteral("ROMANEIO"), a[0]}};
        // The title as the receivables screens find it: of the company and its own local, of invoicing
        // (origin "F", not manual, approved), of the charge species' title species, commitment and bank,
        // of the order's representative, in the note's currency, due 30 days after issue.
        c.execute(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                 "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, "
                                 "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, "
                                 "CODIGO_BANCO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, CODIGO_EMPENHO, CODIGO_REPRESENTANTE, "
                                 "CODIGO_INDICE, ORIGEM, MANUAL, SITUACAO_APROVACAO, SEQUENCIAL_ROMANEIO) "
                                 "SELECT :T, :EMPRESA, :EMPRESA, :CLIENTE, :NUMERO, 1, :DATA, :DATA + 30, :DATA + 30, :VALOR, "
                                 ":ESPECIE, :NOTA, EC.CODIGO_BANCO, EC.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE, "
                                 "EC.CODIGO_EMPENHO, P.CODIGO_REPRESENTANTE, NVL(N.CODIGO_INDICE, E.CODIGO_INDICE), 'F', 0, 'A', "
                                 ":ROMANEIO FROM DUAL "
                                 "LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = :ESPECIE "
                                 "LEFT JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = EC.SEQUENCIAL_ESPECIE_TITULO "
                                 "LEFT JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = :PEDIDO "
                                 "LEFT JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                 "LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :EMPRESA"),
                  b);
        c.execute(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                 "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:T, :NOTA, :PEDIDO)"),
                  b);
        c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :DATA "
                                 "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                  b);
        AtualizaCobrancaNotaFiscalSaida(c, nota);
    }
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 const QVariant falha = c.packageState(kFalhaDataFaturamento);
                 if (falha.isValid() && a[0].isValid() && falha.toDouble() == a[0].toDouble())
                     RaiseApplicationError(-20001, QStringLiteral("Empresa %1 sem data de faturamento.")
                                                       .arg(a[0].toString()));
                 return c.selectValue(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL"));
             }),
    // Rebuilds the note's output tax lines from its items: one ICMS line (tax 1, taxed 1) per operation
    // code and rate over the items' discounted values, and one IPI line (tax 2) when the items carry IPI.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                  struct Linha {
                      QVariant natureza, base, aliquota, imposto;
                      int tipo;
                  };
                  std::vector<Linha> linhas;
                  auto q = c.prepare(QStringLiteral(
                      "SELECT CODIGO_NATUREZA_OPERACAO, NVL(ALIQUOTA_ICMS, 0) ALIQUOTA, SUM(ROUND((CASE WHEN "
                      "TIPO_UNIDADE_MEDIDA = 'U' THEN QUANTIDADE ELSE NVL(PESO, QUANTIDADE) END) * VALOR_UNITARIO * "
                      "(1 - NVL(DESCONTO, 0) / 100), 2)) BASE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO "
                      "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA GROUP BY CODIGO_NATUREZA_OPERACAO, NVL(ALIQUOTA_ICMS, 0) "
                      "ORDER BY 1, 2"));
                  q->bind(QStringLiteral("NOTA"), a[0]);
                  q->execute();
                  while (q->next()) {
                      const double base = q->value(2).toDouble(), aliquota = q->value(1).toDouble();
                      linhas.push_back({q->value(0), base, aliquota, std::round(base * aliquota) / 100.0, 1});
                  }
                  auto ipi = c.prepare(QStringLiteral(
                      "SELECT MIN(CODIGO_NATUREZA_OPERACAO), SUM(NVL(BASE_CALCULO_IPI, 0)), MAX(NVL(ALIQUOTA_IPI_NFE, 0)), "
                      "SUM(NVL(VALOR_IPI_NFE, 0)) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
                  ipi->bind(QStringLiteral("NOTA"), a[0]);
                  ipi->execute();
                  if (ipi->next() && ipi->value(3).toDouble() > 0)
                      linhas.push_back({ipi->value(0), ipi->value(1), ipi->value(2), ipi->value(3), 2});
                  for (const Linha& l : linhas) {
                      Binds i{{QStringLiteral("NOTA"), a[0]},
                              {QStringLiteral("CHAVE"),
                               c.selectValue(QStringLiteral("SELECT VELDA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL FROM DUAL"))},
                              {QStringLiteral("NATUREZA"), l.natureza},
                              {QStringLiteral("TIPO"), l.tipo},
                              {QStringLiteral("BASE"), l.base},
                              {QStringLiteral("ALIQUOTA"), l.aliquota},
                              {QStringLiteral("IMPOSTO"), l.imposto}};
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                                    "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                                    "ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:CHAVE, :NOTA, :NATUREZA, :TIPO, 1, :BASE, :ALIQUOTA, "
                                    ":IMPOSTO)"),
                                i);
                  }
              }),
    // The note's receivable titles: one per instalment of the payment condition, the note's value split
    // evenly (the last takes the cents left), numbered "<note>-<n>", due the instalment's days after the
    // note's issue, of the title species and commitment of the charge species, linked to the note and its
    // order. ORA-20001 for a condition without instalments.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO",
              {in("P_SEQUENCIAL_NOTA_SAIDA"), in("P_AGENTE"), in("P_ESPECIE"), in("P_CONDICAO")},
              [](Connection& c, RoutineArgs& a) {
                  takeWriteLock(c);  // the titles' keys are read and written under the one lock
                  std::vector<QVariant> dias;
                  auto p = c.prepare(QStringLiteral("SELECT DIAS FROM VELDA_VEN.PARCELA_CONDICAO "
                                                    "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO ORDER BY PARCELA"));
                  p->bind(QStringLiteral("CONDICAO"), a[3]);
                  p->execute();
                  while (p->next()) dias.push_back(p->value(0));
                  if (dias.empty()) RaiseApplicationError(-20001, QStringLiteral("Condição de pagamento sem parcelas."));
                  auto n = c.prepare(QStringLiteral("SELECT NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
                                                    "NVL(VALOR_TOTAL, 0), DATA_EMISSAO FROM VELDA_MAT.NOTA_SAIDA "
                                                    "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
                  n->bind(QStringLiteral("NOTA"), a[0]);
                  n->execute();
                  if (!n->next()) RaiseApplicationError(-20001, QStringLiteral("Nota fiscal não encontrada."));
                  const QVariant numero = n->value(0), empresa = n->value(1), cliente = n->value(2), pedido = n->value(3),
                                 emissao = n->value(5);
                  const qlonglong centavos = qRound64(n->value(4).toDouble() * 100);
                  const qlonglong parte = centavos / qlonglong(dias.size());
                  for (size_t i = 0; i < dias.size(); ++i) {
                      const qlonglong valor = i + 1 == dias.size() ? centavos - parte * qlonglong(i) : parte;
                      const QVariant chave = c.selectValue(
                          QStringLiteral("SELECT NVL(MAX(K), 0) + 1 FROM (SELECT SEQUENCIAL_TITULO_RECEBER K FROM "
                                         "VELDA_FIN.TITULO_RECEBER UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER FROM "
                                         "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER) X"));
                      Binds t{{QStringLiteral("CHAVE"), chave},
                              {QStringLiteral("EMPRESA"), empresa},
                              {QStringLiteral("CLIENTE"), cliente},
                              {QStringLiteral("NUMERO"), QStringLiteral("%1-%2").arg(numero.toString()).arg(i + 1)},
                              {QStringLiteral("PARCELA"), qlonglong(i + 1)},
                              {QStringLiteral("EMISSAO"), emissao},
                              {QStringLiteral("DIAS"), dias[i]},
                              {QStringLiteral("VALOR"), double(valor) / 100.0},
                              {QStringLiteral("ESPECIE"), a[2]},
                              {QStringLiteral("AGENTE"), a[1]},
                              {QStringLiteral("NOTA"), a[0]},
                              {QStringLiteral("PEDIDO"), pedido}};
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                    "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, "
                                    "VALOR, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, SEQUENCIAL_NOTA_SAIDA, ORIGEM, "
                                    "SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, CODIGO_EMPENHO, CODIGO_BANCO) "
                                    "SELECT :CHAVE, :EMPRESA, :EMPRESA, :CLIENTE, :NUMERO, :PARCELA, :EMISSAO, :EMISSAO + :DIAS, "
                                    ":VALOR, :ESPECIE, :AGENTE, :NOTA, 'F', EC.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE, "
                                    "EC.CODIGO_EMPENHO, EC.CODIGO_BANCO FROM DUAL LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON "
                                    "EC.ID_ESPECIE_COBRANCA = :ESPECIE LEFT JOIN VELDA_FIN.ESPECIE_TITULO ET ON "
                                    "ET.SEQUENCIAL_ESPECIE_TITULO = EC.SEQUENCIAL_ESPECIE_TITULO"),
                                t);
                      c.execute(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:CHAVE, :NOTA, :PEDIDO)"),
                                t);
                  }
                  // The note's NF-e, still in typing, bills these titles.
                  AtualizaCobrancaNotaFiscalSaida(c, a[0]);
              }),
    // The note's weights from its items: the net weight is each item's weighings (its own weight when it
    // has none), the gross weight each item's quantity times its product's gross weight where the product
    // has one, else its net weight. No commit.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B", {in("P_SEQUENCIAL")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral(
                                "UPDATE VELDA_MAT.NOTA_SAIDA SET (PESO_LIQUIDO, PESO_BRUTO) = (\n"
                                "  SELECT NVL(SUM(X.LIQUIDO), 0), NVL(SUM(X.BRUTO), 0) FROM (\n"
                                "    SELECT NVL(L.PESO_LOTES, NVL(I.PESO, 0)) LIQUIDO,\n"
                                "           CASE WHEN NVL(P.PESO_BRUTO, 0) > 0 THEN NVL(I.QUANTIDADE, 0) * P.PESO_BRUTO\n"
                                "                ELSE NVL(L.PESO_LOTES, NVL(I.PESO, 0)) END BRUTO\n"
                                "      FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
                                "      LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                "      LEFT JOIN (SELECT ID_ITEM_SAIDA_PRODUTO, SUM(PESO) PESO_LOTES\n"
                                "                   FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE GROUP BY ID_ITEM_SAIDA_PRODUTO) L\n"
                                "        ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO\n"
                                "     WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA) X)\n"
                                " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                            b);
              }),
    // Deletes the order's notes of the loading list with their electronic notes, items and title links;
    // the order is approved ('A') again. Without an order, the whole list: every note of the list with
    // its titles, and every invoiced order of the list back to 'A'. An order the invoicing rules hold
    // raises ORA-20001 with their message. No commit: the caller's.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO",
              {in("P_SEQ_ROMANEIO"), inDefault("P_SEQUENCIAL_PEDIDO", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  const bool lista = !a[1].isValid() || a[1].isNull();
                  Binds b{{QStringLiteral("ROMANEIO"), a[0]}, {QStringLiteral("PEDIDO"), a[1]}};
                  const QString pedidos = lista ? QStringLiteral("(SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO "
                                                                 "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO)")
                                                : QStringLiteral("(:PEDIDO)");
                  const QVariant bloqueio = c.selectValue(
                      QStringLiteral("SELECT MAX(NVL(MENSAGEM, 'Faturamento do pedido não pode ser desfeito.')) "
                                     "FROM VELDA_VEN.PEDIDO_BLOQUEIO_DESFAZER WHERE SEQUENCIAL_PEDIDO IN ") + pedidos,
                      b);
                  if (bloqueio.isValid() && !bloqueio.isNull()) RaiseApplicationError(-20001, bloqueio.toString());
                  const QString filtro =
                      QStringLiteral(" FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO") +
                      (lista ? QString() : QStringLiteral(" AND SEQUENCIAL_PEDIDO = :PEDIDO"));
                  const QString notas = QStringLiteral("(SELECT SEQUENCIAL_NOTA_SAIDA") + filtro + QStringLiteral(")");
                  c.execute(QStringLiteral("DELETE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL") +
                                filtro + QStringLiteral(")"),
                            b);
                  c.execute(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN ") + notas,
                            b);
                  c.execute(QStringLiteral("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN ") +
                                notas,
                            b);
                  if (lista)
                      c.execute(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN ") + notas,
                                b);
                  c.execute(QStringLiteral("DELETE") + filtro, b);
                  c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO IN ") +
                                pedidos + (lista ? QStringLiteral(" AND SITUACAO = 'F'") : QString()),
                            b);
              }),
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO", {in("P_SEQUENCIAL_ROMANEIO"), inDefault("P_DATA", QVariant())},
              fatura),
    // One note per distribution header of the list's orders, for the header's customer.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_ZIZEVIDI", {in("P_SEQUENCIAL_ROMANEIO"), inDefault("P_DATA", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  exigeRomaneio(c, a[0]);
                  const QVariant data = dataNota(c, a[1]);
                  auto q = c.prepare(QStringLiteral(
                      "SELECT D.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, D.CODIGO_CLIENTE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D "
                      "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
                      "WHERE P.SEQUENCIAL_ROMANEIO = :R ORDER BY D.ID_DISTRIBUICAO_ZIZEVIDI"));
                  q->bind(QStringLiteral("R"), a[0]);
                  q->execute();
                  std::vector<std::array<QVariant, 3>> cabecalhos;
                  while (q->next()) cabecalhos.push_back({q->value(0), q->value(1), q->value(2)});
                  for (const auto& d : cabecalhos) nfe(c, geraNota(c, a[0], d[0], d[1], d[2], data, 0));
              }),
    // The list's orders are invoiced by the note issued in advance.
    procedure("VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO", {in("P_SEQUENCIAL_ROMANEIO"), in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  exigeRomaneio(c, a[0]);
                  Binds b{{QStringLiteral("R"), a[0]}, {QStringLiteral("NOTA"), a[1]}};
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b).toLongLong() == 0)
                      RaiseApplicationError(-20001, QStringLiteral("Nota fiscal antecipada %1 não encontrada.")
                                                        .arg(a[1].toString()));
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :R "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                  c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = TRUNC(SYSDATE) "
                                           "WHERE SEQUENCIAL_ROMANEIO = :R AND NVL(SITUACAO, ' ') NOT IN ('F', 'C')"), b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
