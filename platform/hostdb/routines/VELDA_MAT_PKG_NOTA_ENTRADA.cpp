// VELDA_MAT.PKG_NOTA_ENTRADA: ICMS of note items and the register's session mark.
// CALCULOICMS: with P_ATUALIZA_BASE 1 the base is (merchandise - discount + the item's expenses) less the
// reduction percent; with P_ATUALIZA_VALOR_IMPOSTO 1 the value is the base at the rate, rounded to cents.
// The other in/out values come back as given.

// AtualizaOrdemCompra(note): the note's item quantities are received on the items of the same material of
// the orders the note delivered (VELDA_MAT.ORDEM_COMPRA_ENTREGUE by year and number).

// VALIDAR_NOTA(note): rewrites the note's divergences (VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA) from what the
// rules find for it (VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA); a divergence already resolved ('R') that is
// still found keeps its resolution.

// PPL_DIVERGENCIA_NOTA(note): the physical-reception comparison of the note, one row per material, from
// VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA.

// VERIFICANOTAREFERENCIADA(note): 1 when the note relates other incoming notes (their cost lines' accounts
// bound its distribution), else 2 when a material group of its items has an expense account for the note's
// company, else 0.

// SET_NOTA_SUPRIMENTO marks the session as working in the incoming-invoice register (1) or not (0); the
// mark lives in the package state of the session.

#include <QVariantList>
#include <QVariantMap>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Hands the registrar the package's routines by name, each with its parameter list and a lambda
// that gets the session's connection and the arguments by position. The bodies number their
// arguments from zero in declaration order, so a parameter added or moved means renumbering the
// body too. The ICMS calculation works only on its arguments and writes its results back into the
// in/out ones. The others go through the connection: two change tables with set-based SQL, two
// query and return a value, and one writes the session's package state. No body issues a commit,
// so the statements belong to whatever transaction the caller is in.
RoutineParam inOut(const char* name) {
    return RoutineParam{QString::fromLatin1(name), ParamMode::InOut, false, {}};
}

double numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// In the first routine the in/out parameters start at index 10: rate 10, reduction 11, base 12,
// discount 13, item expenses 14, ICMS value 15. The discount used is the in/out one at 13, not
// P_DESCONTOS at 0.
const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS",
              {in("P_DESCONTOS"), in("P_VALOR_MERCADORIA"), in("P_TOTAL_PRODUTOS"),
               in("P_DESPESAS_ACESSORIAS_NOTA"), in("P_VALOR_FRETE"), in("P_VALOR_IPI"),
               in("P_TIPO_TRIBUTACAO_ICMS"), in("P_ATUALIZA_BASE"), in("P_ATUALIZA_VALOR_IMPOSTO"),
               inDefault("P_TRANSFERENCIA_ICMS", 0), inOut("P_ALIQUOTA_ICMS"), inOut("P_REDUCAO_ICMS"),
               inOut("P_BASE_CALCULO_ICMS"), inOut("P_VALOR_DESCONTO"), inOut("P_DESPESAS_ACESSORIAS_ITEM"),
               inOut("P_VALOR_ICMS_NFE")},
              [](Connection&, RoutineArgs& a) {
                  using namespace hostdb::decimal;
                  // The two flags are independent: either step can run alone, and any flag value
                  // other than 1 leaves its result untouched.
                  if (numero(a[7]) == 1) {
                      // Merchandise 1000, discount 100 and item expenses 50 give 950; a reduction
                      // of 10 percent then leaves 950 * 0.9 = 855.
                      const double bruto = add(sub(numero(a[1]), numero(a[13])), numero(a[14]));
                      // The base is stored without an explicit rounding to cents; only the tax
                      // value below gets one.
                      a[12] = mul(bruto, sub(1, div(numero(a[11]), 100)));
                  }
                  // Must come after the base step, since it reads the base from the same slot: a
                  // freshly computed one when both flags are 1, otherwise the one the caller
                  // passed. A base of 855 at rate 18 gives 153.90.
                  if (numero(a[8]) == 1) a[15] = roundToScale(div(mul(numero(a[12]), numero(a[10])), 100), 2);
              }),
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  // The note's quantity is added to the stored one, with NULL counting as 0: 40
                  // already received plus note lines of 10 and 5 becomes 55. The second EXISTS
                  // keeps order items whose material is not on the note out of the update; without
                  // it their NULL quantities would turn into 0.
                  c.execute(QStringLiteral(
                                "UPDATE VELDA_MAT.ITEM_COMPRA I\n"
                                "   SET QUANTIDADE_RECEBIDA = NVL(QUANTIDADE_RECEBIDA, 0) +\n"
                                "       (SELECT NVL(SUM(IE.QUANTIDADE), 0) FROM VELDA_MAT.ITEM_ENTRADA IE\n"
                                "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND IE.CODIGO_MATERIAL = I.CODIGO_MATERIAL)\n"
                                " WHERE EXISTS (SELECT 1 FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                                "                WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND E.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA\n"
                                "                  AND E.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA)\n"
                                "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_ENTRADA IE\n"
                                "                WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND IE.CODIGO_MATERIAL = I.CODIGO_MATERIAL)"),
                            b);
              }),
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  // Only rows marked 'R' that the rules still report survive. The NVL matters for
                  // rows with no status: NULL <> 'R' is not true in SQL, so without it an open
                  // divergence that is still found would stay with its old texts and values.
                  c.execute(QStringLiteral(
                                "DELETE FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                "   AND (NVL(D.SITUACAO, ' ') <> 'R'\n"
                                "        OR NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA R\n"
                                "                        WHERE R.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                "                          AND R.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA))"),
                            b);
                  // Relies on the delete having run first: what remains for the note are the kept
                  // resolutions, and NOT EXISTS stops those from being inserted twice. With 1 'R',
                  // 2 open and 3 'R' stored and the rules finding 1 and 2, the delete removes 2
                  // and 3, and 2 comes back with a NULL status. The match is by divergence id, so
                  // a resolution lasts only while the rule row keeps its id.
                  c.execute(QStringLiteral(
                                "INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA,\n"
                                "  SEQUENCIAL_NOTA_ENTRADA, TIPO, SITUACAO, DESCRICAO, VALOR_A, VALOR_B, TIPO_DIVERGENCIA)\n"
                                "SELECT R.ID_NOTA_ENTRADA_DIVERGENCIA, R.SEQUENCIAL_NOTA_ENTRADA, R.TIPO, NULL, R.DESCRICAO,\n"
                                "       R.VALOR_A, R.VALOR_B, R.TIPO_DIVERGENCIA\n"
                                "  FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA R\n"
                                " WHERE R.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                "                    WHERE D.ID_NOTA_ENTRADA_DIVERGENCIA = R.ID_NOTA_ENTRADA_DIVERGENCIA)"),
                            b);
              }),
    function("VELDA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 // This one list supplies both the SELECT columns and the keys of each returned
                 // row, so a column added here reaches the caller without further changes.
                 static const char* const colunas[] = {"CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "UNIDADE_ENTRADA",
                                                       "TOLERANCIA", "QTDE_NOTA", "PESO_NOTA", "QTDE_RECEPCAO",
                                                       "PESO_RECEPCAO", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO",
                                                       "AJUSTE_ENTRADA_PC", "AJUSTE_ENTRADA", "AJUSTE_SAIDA_PC",
                                                       "AJUSTE_SAIDA", "QUANTIDADE_SAIDA", "PESO_SAIDA",
                                                       "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO",
                                                       "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO",
                                                       "DIFERENCA_QTDE", "DIFERENCA_PESO",
                                                       "DIFERENCA_AJUSTE_MANUAL", "COMO_RESOLVER"};
                 QStringList lista;
                 for (const char* col : colunas) lista << QString::fromLatin1(col);
                 // Only the fixed names above are joined into the text; the note number goes in as
                 // a bind.
                 auto st = c.prepare(QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
                                     QStringLiteral(" FROM VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA\n"
                                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY CODIGO_MATERIAL"));
                 st->bind(QStringLiteral("NOTA"), a[0]);
                 st->execute();
                 QVariantList linhas;
                 while (st->next()) {
                     QVariantMap linha;
                     // The statement's column index equals the position in the list because the
                     // SELECT was built from it. QVariantMap sorts by key, so readers must fetch
                     // values by column name, not by order.
                     for (int i = 0; i < lista.size(); ++i) linha.insert(lista[i], st->value(i));
                     linhas << linha;
                 }
                 // A note with no rows gives an empty list rather than a null value.
                 return linhas;
             }),
    function("VELDA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}};
                 const QString relacionadas = QStringLiteral(
                     "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS\n"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NOTA_ENTRADA_RELACIONADA IS NOT NULL");
                 // Related notes take precedence: when one exists, the account query is not run,
                 // even if it would also match.
                 if (numero(c.selectValue(relacionadas, b)) > 0) return 1;
                 Binds g{{QStringLiteral("NOTA"), a[0]}};
                 // The company comes from the note's header and the family and group from the
                 // material, so all three must match an account row. The joins may count an item
                 // more than once, which does no harm as only zero or more than zero is tested.
                 const QString grupos = QStringLiteral(
                     "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA I\n"
                     "  JOIN VELDA_MAT.NOTA_ENTRADA N\n"
                     "    ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                     "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                     "  JOIN VELDA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
                     "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO AND G.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                     " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND G.CONTA_DESPESA_ESTOQUE IS NOT NULL");
                 if (numero(c.selectValue(grupos, g)) > 0) return 2;
                 return 0;
             }),
    procedure("VELDA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", {in("P_NOTA_SUPRIMENTO")},
              [](Connection& c, RoutineArgs& a) { c.packageState(kNotaSuprimento) = a[0]; }),
};

}  // namespace
}  // namespace hostdb::routines
