// VELDA_MAT.PKG_NOTA_SAIDA: opening and closing a company's billing date. One control row per company
// and date in VELDA_FIS.CONTROLE_DATA_FATURAMENTO: "A" with who opened it and when, "F" with who closed
// it and when. Opening a date that is open, or closing one that is not, is refused (ORA-20001).
// Typed notes: whether a note is printed on paper (its NOTA_MANUAL flag) and the database's part of
// cancelling one (who and when; an unknown or cancelled note is refused); the validation of a typed note
// (its divergences: no item, products total against the items, titles against the total; a valid note of
// a company that issues NF-e gets its NF-e record) and its titles
// from its payment condition and billing species. The validation of a corrected note (VALIDAR_NOTA) is
// the database's own: here it records the key and refuses the notes a test marks. Export batches: what a remittance
// note still has of a material for export ties. Nothing here commits.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/NotaFiscalSaida.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb::routines {
namespace {

[[noreturn]] void Recusa(const QString& texto) {
    throw rtl::EDBEngineError(20001, QStringLiteral("ORA-20001: ") + texto);
}

QVariant Situacao(Connection& c, const QVariant& empresa, const QVariant& data) {
    Binds b{{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("DATA"), data}};
    return c.selectValue(QStringLiteral("SELECT NVL(SITUACAO, 'P') FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO "
                                        "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"),
                         b);
}

// One divergence of a note: what differs and the two values.
void Divergencia(Connection& c, const QVariant& nota, const QString& texto, const QVariant& a, const QVariant& b) {
    Binds d{{QStringLiteral("NOTA"), nota}, {QStringLiteral("TEXTO"), texto}, {QStringLiteral("A"), a}, {QStringLiteral("B"), b}};
    c.execute(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, OBSERVACAO, DESCRICAO, "
                             "VALOR_A, VALOR_B) VALUES (:NOTA, SUBSTR(:TEXTO, 1, 400), :TEXTO, :A, :B)"),
              d);
}

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                  auto n = c.prepare(QStringLiteral(
                      "SELECT NVL(NS.TOTAL_PRODUTOS, 0), NVL(NS.VALOR_TOTAL, 0),\n"
                      "       (SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA),\n"
                      "       (SELECT NVL(SUM(CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN ROUND(NVL(I.PESO, 0) * NVL(I.VALOR_UNITARIO, 0), 2)\n"
                      "                            ELSE ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2) END), 0)\n"
                      "          FROM VELDA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA),\n"
                      "       (SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA),\n"
                      "       (SELECT NVL(SUM(T.VALOR), 0) FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                      "            ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
                      "  FROM VELDA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"));
                  n->bind(QStringLiteral("NOTA"), a[0]);
                  n->execute();
                  if (!n->next()) Recusa(QStringLiteral("Nota de saída não encontrada."));
                  const double produtos = n->value(0).toDouble(), total = n->value(1).toDouble();
                  const double somaItens = n->value(3).toDouble(), somaTitulos = n->value(5).toDouble();
                  if (n->value(2).toLongLong() == 0)
                      Divergencia(c, a[0], QStringLiteral("Nota fiscal sem itens."), 0.0, 0.0);
                  else if (qRound64(produtos * 100) != qRound64(somaItens * 100))
                      Divergencia(c, a[0], QStringLiteral("Valor dos produtos difere da soma dos itens."), produtos, somaItens);
                  if (n->value(4).toLongLong() > 0 && qRound64(total * 100) != qRound64(somaTitulos * 100))
                      Divergencia(c, a[0], QStringLiteral("Valor dos títulos difere do valor total da nota."), total, somaTitulos);
                  // A valid note of a company that issues NF-e gets its NF-e record, as a generated note does.
                  if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b).toLongLong() == 0 &&
                      c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA NS JOIN VELDA_NFE.PARAMETROS P "
                                                   "ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                                   "AND NVL(P.UTILIZA_NFE, 0) = 1"), b).toLongLong() > 0)
                      GeraNotaFiscalSaida(c, a[0]);
              }),
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kValidarNotaChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kValidarNotaChamadas) = chamadas;
                  for (const QVariant& recusada : c.packageState(kValidarNotaRecusadas).toList())
                      if (a[0].isValid() && recusada.toDouble() == a[0].toDouble())
                          Recusa(QStringLiteral("Nota fiscal com inconsistências na tributação."));
              }),
    // The titles of a typed note: its payment condition's instalments in its billing species, linked to it.
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  auto n = c.prepare(QStringLiteral("SELECT ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO "
                                                    "FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
                  n->bind(QStringLiteral("NOTA"), a[0]);
                  n->execute();
                  if (!n->next()) Recusa(QStringLiteral("Nota de saída não encontrada."));
                  b.set(QStringLiteral("ESPECIE"), n->value(0), BindType::Float);
                  b.set(QStringLiteral("CONDICAO"), n->value(1), BindType::Float);
                  c.execute(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:NOTA, NULL, :ESPECIE, :CONDICAO); END;"), b);
              }),
    // The remittance's quantity of the material (its typed items) less what its other export ties took;
    // the tie given (0 for none) is left out, so that a tie being changed does not count against itself.
    function("VELDA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE",
             {in("P_SEQUENCIAL_NOTA_SAIDA"), in("P_CODIGO_MATERIAL"), inDefault("P_ID_ITEM_NOTA_EXPORTACAO", 0)},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("MATERIAL"), a[1]},
                         {QStringLiteral("VINCULO"), a[2].isValid() ? a[2] : QVariant(0)}};
                 const QVariant saldo = c.selectValue(
                     QStringLiteral("SELECT NVL((SELECT SUM(I.QUANTIDADE) FROM VELDA_MAT.ITEM_NOTA_SERVICO I "
                                    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND I.CODIGO_MATERIAL = :MATERIAL), 0) - "
                                    "NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO X "
                                    "WHERE X.SEQUENCIAL_NOTA_SAIDA = :NOTA AND X.CODIGO_MATERIAL = :MATERIAL "
                                    "AND X.ID_ITEM_NOTA_EXPORTACAO <> NVL(:VINCULO, 0)), 0) FROM DUAL"),
                     b);
                 return saldo.isValid() ? saldo : QVariant(0);
             }),
    function("VELDA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL", {in("P_SEQUENCIAL_NOTA_SAIDA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}};
                 const QVariant v = c.selectValue(
                     QStringLiteral("SELECT NVL(NOTA_MANUAL, 0) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                 return qlonglong(v.isValid() && v.toLongLong() == 1 ? 1 : 0);
             }),
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.CANCELA_NOTA_SAIDA_AVULSA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  const QVariant situacao = c.selectValue(
                      QStringLiteral("SELECT NVL(SITUACAO, 'P') FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                  if (!situacao.isValid()) Recusa(QStringLiteral("Nota de saída não encontrada."));
                  if (situacao.toString() == QLatin1String("C")) Recusa(QStringLiteral("A nota de saída já está cancelada."));
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET DATA_CANCELAMENTO = SYSDATE, "
                                           "USUARIO_CANCELAMENTO = USER WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                            b);
              }),
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA"), in("P_DATA_FATURAMENTO")},
              [](Connection& c, RoutineArgs& a) {
                  if (!a[0].isValid() || !a[1].isValid()) Recusa(QStringLiteral("Empresa e data devem ser informadas."));
                  const QVariant situacao = Situacao(c, a[0], a[1]);
                  if (situacao.toString() == QLatin1String("A"))
                      Recusa(QStringLiteral("A data de faturamento já está aberta."));
                  Binds b{{QStringLiteral("EMPRESA"), a[0]}, {QStringLiteral("DATA"), a[1]}};
                  if (situacao.isValid())
                      c.execute(QStringLiteral("UPDATE VELDA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', "
                                               "USUARIO_ABERTURA = USER, DATA_ABERTURA = SYSDATE "
                                               "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"),
                                b);
                  else
                      c.execute(QStringLiteral("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO "
                                               "(ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, "
                                               "USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO) VALUES "
                                               "(VELDA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :EMPRESA, "
                                               "TRUNC(:DATA), USER, SYSDATE, 'A')"),
                                b);
              }),
    procedure("VELDA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA"), in("P_DATA_FATURAMENTO")},
              [](Connection& c, RoutineArgs& a) {
                  if (!a[0].isValid() || !a[1].isValid()) Recusa(QStringLiteral("Empresa e data devem ser informadas."));
                  if (Situacao(c, a[0], a[1]).toString() != QLatin1String("A"))
                      Recusa(QStringLiteral("A data de faturamento não está aberta."));
                  Binds b{{QStringLiteral("EMPRESA"), a[0]}, {QStringLiteral("DATA"), a[1]}};
                  c.execute(QStringLiteral("UPDATE VELDA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', "
                                           "USUARIO_FECHAMENTO = USER, DATA_FECHAMENTO = SYSDATE "
                                           "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
