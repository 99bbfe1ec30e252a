// VELDA_FIS.PKG_TRIBUTACAO_SAIDA: output tax lines of outgoing notes.
// GERA_TRIBUTACAO_NOTA_AVULSA(note): the generated lines (ORIGEM "A") of a typed note are made again,
// one ICMS line per item of the note with its nature, ICMS base, rate and value; typed lines stay. An
// item whose nature is not registered is refused.
// GERA_TRIBUTACAO_RESUMIDA(note): the note's tax summary made again from its items (invoiced, typed or
// returned):
// one taxed ICMS line per operation nature with the sums of the items' ICMS base and value; refuses the
// notes a test marks. Nothing here commits.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

#include <vector>

namespace hostdb::routines {
namespace {

// Registers two procedures that rebuild a note's rows in VELDA_FIS.TRIBUTACAO_SAIDA, each by
// deleting first and inserting afterwards, so a repeated call replaces its earlier result. The
// first works item by item and touches just the rows with ORIGEM 'A'. The second clears the note's
// rows whatever their ORIGEM, including those the first one made, and writes one per operation
// nature. Both read the source rows into a vector before they insert, and both write tax type 1
// with taxation type 1. The second also depends on package state, a list of notes it must refuse.
const RoutineRegistrar registrar{
    procedure("VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  if (!a[0].isValid()) RaiseApplicationError(-20001, QStringLiteral("Nota não informada."));
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  // The ORIGEM filter is what keeps typed lines: without it a new run would erase
                  // them too.
                  c.execute(QStringLiteral("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND ORIGEM = 'A'"),
                            b);
                  // An item whose nature is not registered cannot be taxed.
                  const QVariant sem = c.selectValue(
                      QStringLiteral("SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) FROM VELDA_MAT.ITEM_NOTA_SERVICO I "
                                     "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND I.CODIGO_NATUREZA_OPERACAO IS NOT NULL "
                                     "AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NATUREZA_OPERACAO N "
                                     "WHERE N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO)"),
                      b);
                  // MIN without GROUP BY yields a row even when nothing matches, so a null here
                  // means that no item failed the check. With several unregistered natures the
                  // message names the lowest. Items with a null nature pass the check and still
                  // get a line below, with a null nature.
                  if (sem.isValid() && !sem.isNull())
                      RaiseApplicationError(-20001, QStringLiteral("Natureza de operação %1 do item não cadastrada.").arg(sem.toString()));
                  std::vector<QVariant> itens;
                  auto q = c.prepare(QStringLiteral("SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM VELDA_MAT.ITEM_NOTA_SERVICO "
                                                    "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"));
                  q->bind(QStringLiteral("NOTA"), a[0]);
                  q->execute();
                  while (q->next()) itens.push_back(q->value(0));
                  // Each item needs its own statement because the key is the table's MAX plus 1,
                  // computed within the insert. With a maximum of 40, the first item gets 41 and
                  // the next one sees that row and gets 42; a single insert over all items would
                  // compute one number for them all.
                  for (const QVariant& item : itens) {
                      Binds i{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("ITEM"), item}};
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                                    "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                                    "IMPOSTO_DEBITADO, ORIGEM)\n"
                                    "SELECT (SELECT NVL(MAX(SEQUENCIAL_TRIBUTACAO_SAIDA), 0) + 1 FROM VELDA_FIS.TRIBUTACAO_SAIDA), "
                                    ":NOTA, I.CODIGO_NATUREZA_OPERACAO, 1, 1, NVL(I.BASE_CALCULO_ICMS, 0), NVL(I.ICMS, 0), "
                                    "NVL(I.VALOR_ICMS_NFE, 0), 'A' FROM VELDA_MAT.ITEM_NOTA_SERVICO I "
                                    "WHERE I.SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM"),
                                i);
                  }
              }),
    procedure("VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA", {in("P_SEQUENCIAL_NOTA_SAIDA")},
              [](Connection& c, RoutineArgs& a) {
                  // Runs before the delete, so a refused note keeps its present lines. Both sides
                  // are compared as doubles, so the number matches whatever type the list holds it
                  // in. An absent list gives no iterations and refuses nothing.
                  for (const QVariant& recusada : c.packageState(kTributacaoResumidaRecusadas).toList())
                      if (a[0].isValid() && recusada.toDouble() == a[0].toDouble())
                          RaiseApplicationError(-20001, QStringLiteral("Erro ao gerar a tributação resumida da nota."));
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
                  // The values stay QVariant from the query to the bind, so the sums are not
                  // converted here.
                  struct Linha {
                      QVariant natureza, base, valor;
                  };
                  std::vector<Linha> linhas;
                  // UNION ALL keeps equal rows: two items of one nature, each with base 100 and
                  // value 18, give 200 and 36, where UNION would merge them into 100 and 18. The
                  // first branch names the columns, so the return nature of the third is grouped
                  // as CODIGO_NATUREZA_OPERACAO. NVL makes a nature whose items have no amounts
                  // sum to 0 instead of null. Items without a nature are left out of the summary.
                  auto q = c.prepare(QStringLiteral(
                      "SELECT CODIGO_NATUREZA_OPERACAO, SUM(BASE), SUM(VALOR) FROM (\n"
                      "  SELECT CODIGO_NATUREZA_OPERACAO, NVL(BASE_CALCULO_ICMS, 0) BASE, NVL(VALOR_ICMS_NFE, 0) VALOR\n"
                      "    FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
                      "  UNION ALL\n"
                      "  SELECT CODIGO_NATUREZA_OPERACAO, NVL(BASE_CALCULO_ICMS, 0), NVL(VALOR_ICMS_NFE, 0)\n"
                      "    FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
                      "  UNION ALL\n"
                      "  SELECT CODIGO_NATUREZA_DEVOLUCAO, NVL(BASE_CALCULO_ICMS, 0), NVL(VALOR_ICMS_NFE, 0)\n"
                      "    FROM VELDA_MAT.V_ITEM_NOTA_DEVOLUCAO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)\n"
                      " WHERE CODIGO_NATUREZA_OPERACAO IS NOT NULL\n"
                      " GROUP BY CODIGO_NATUREZA_OPERACAO ORDER BY CODIGO_NATUREZA_OPERACAO"));
                  q->bind(QStringLiteral("NOTA"), a[0]);
                  q->execute();
                  while (q->next()) linhas.push_back({q->value(0), q->value(1), q->value(2)});
                  for (const Linha& l : linhas) {
                      Binds i{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("NATUREZA"), l.natureza},
                              {QStringLiteral("BASE"), l.base}, {QStringLiteral("VALOR"), l.valor}};
                      // ALIQUOTA and ORIGEM are not in the column list, so this insert supplies
                      // neither a rate nor the 'A' mark. A note without items that have a nature
                      // ends with no lines at all, since the delete has already run.
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                                    "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                                    "IMPOSTO_DEBITADO) VALUES (VELDA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, :NATUREZA, 1, 1, "
                                    ":BASE, :VALOR)"),
                                i);
                  }
              }),
};

}  // namespace
}  // namespace hostdb::routines
