// VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(note): the note's automatic tax lines (ORIGEM 'A')
// from its items' own tax columns, one line per tax, nature of operation (CFOP), taxation type and rate,
// with the sums of the items' bases and values:
//   - ICMS (type 1): every item, as the ICMS book takes every entry: base BASE_CALCULO_ICMS, rate ICMS,
//     value VALOR_ICMS_NFE; and, for an item with ICMS-ST, a line of taxation 5 from its ST columns;
//   - IPI (2): BASE_CALCULO_IPI, IPI, VALOR_IPI_NFE; PIS (3): BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS,
//     VALOR_PIS_NFE; COFINS (4): BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE;
//     ISS (11): BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS; each only for items with a base or a value of it.
// The taxation type (1 "Tributado", 2 "Isentas", 3 "Outras", 5 "Substituição Tributária") comes from the
// item's situation of that tax: the ICMS CST's own type; taxed (1, and 3 in the PIS/COFINS table) and not
// taxed (2) of the IPI and PIS/COFINS CSTs; any other registered CST counts as "Outras". An item without a
// registered situation books as "Tributado" when it carries a value of the tax, else as "Outras".
// The note's former automatic ICMS/IPI/PIS/COFINS/ISS lines are replaced; typed lines ("M") and the other
// taxes stay. Each call is recorded (kGeraTributacaoItemChamadas); kFalhaGeraTributacaoItem makes it fail
// once its writes are done.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Taxation type of a line whose situation table answers `tipo` (Null: no registered situation).
QString TipoTributacao(const QString& tipo, const QString& valor, const QString& tributados) {
    return QStringLiteral("CASE WHEN %1 IS NULL THEN CASE WHEN NVL(%2, 0) > 0 THEN 1 ELSE 3 END\n"
                          "            WHEN %1 IN (%3) THEN 1 WHEN %1 = 2 THEN 2 ELSE 3 END")
        .arg(tipo, valor, tributados);
}

QString LinhasDoImposto(int imposto, const QString& tributacao, const QString& aliquota, const QString& base,
                        const QString& valor, bool todosItens) {
    QString sql = QStringLiteral("SELECT %1 TIPO_IMPOSTO, I.CODIGO_NATUREZA_OPERACAO, %2 TIPO_TRIBUTACAO,\n"
                                 "       NVL(%3, 0) ALIQUOTA, NVL(%4, 0) BASE, NVL(%5, 0) VALOR\n"
                                 "  FROM VELDA_MAT.ITEM_ENTRADA I\n"
                                 " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA")
                      .arg(imposto)
                      .arg(tributacao, aliquota, base, valor);
    if (!todosItens) sql += QStringLiteral("\n   AND (NVL(%1, 0) <> 0 OR NVL(%2, 0) <> 0)").arg(base, valor);
    return sql;
}

QString SqlLinhas() {
    const QString icms = QStringLiteral(
        "NVL((SELECT MAX(S.CODIGO_TIPO_TRIBUTACAO) FROM VELDA_FIS.SITUACAO_TRIBUTARIA S\n"
        "      WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "        AND S.CODIGO_TIPO_TRIBUTACAO BETWEEN 1 AND 5),\n"
        "     CASE WHEN I.CODIGO_TIPO_TRIBUTACAO BETWEEN 1 AND 5 THEN I.CODIGO_TIPO_TRIBUTACAO\n"
        "          WHEN NVL(I.VALOR_ICMS_NFE, 0) > 0 THEN 1 ELSE 3 END)");
    const QString ipi = TipoTributacao(QStringLiteral("(SELECT MAX(S.CODIGO_TIPO_TRIBUTACAO) FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI S\n"
                                                      "  WHERE LPAD(S.CODIGO_SITUACAO_IPI, 3, '0') = LPAD(I.SITUACAO_TRIBUTARIA_IPI, 3, '0'))"),
                                       QStringLiteral("I.VALOR_IPI_NFE"), QStringLiteral("1"));
    const auto pisCofins = [](const QString& situacao, const QString& valor) {
        return TipoTributacao(QStringLiteral("(SELECT MAX(S.CODIGO_TIPO_TRIBUTACAO) FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
                                             "  WHERE S.CODIGO_SITUACAO_PIS_COFINS = %1)")
                                  .arg(situacao),
                              valor, QStringLiteral("1, 3"));
    };
    const QStringList partes{
        LinhasDoImposto(1, icms, QStringLiteral("I.ICMS"), QStringLiteral("I.BASE_CALCULO_ICMS"),
                        QStringLiteral("I.VALOR_ICMS_NFE"), true),
        LinhasDoImposto(1, QStringLiteral("5"), QStringLiteral("I.ALIQUOTA_ICMS_ST"), QStringLiteral("I.BASE_CALCULO_ICMS_ST"),
                        QStringLiteral("I.VALOR_ICMS_ST"), true) +
            QStringLiteral("\n   AND NVL(I.VALOR_ICMS_ST, 0) <> 0"),
        LinhasDoImposto(2, ipi, QStringLiteral("I.IPI"), QStringLiteral("I.BASE_CALCULO_IPI"), QStringLiteral("I.VALOR_IPI_NFE"),
                        false),
        LinhasDoImposto(3, pisCofins(QStringLiteral("I.SITUACAO_TRIBUTARIA_PIS"), QStringLiteral("I.VALOR_PIS_NFE")),
                        QStringLiteral("I.ALIQUOTA_PERCENTUAL_PIS"), QStringLiteral("I.BASE_CALCULO_PIS"),
                        QStringLiteral("I.VALOR_PIS_NFE"), false),
        LinhasDoImposto(4,
                        pisCofins(QStringLiteral("NVL(I.SITUACAO_TRIBUTARIA_COFINS, I.SITUACAO_TRIBUTARIA_PIS)"),
                                  QStringLiteral("I.VALOR_COFINS_NFE")),
                        QStringLiteral("I.ALIQUOTA_PERCENTUAL_COFINS"), QStringLiteral("I.BASE_CALCULO_COFINS"),
                        QStringLiteral("I.VALOR_COFINS_NFE"), false),
        LinhasDoImposto(11, QStringLiteral("CASE WHEN NVL(I.VALOR_ISS, 0) > 0 THEN 1 ELSE 3 END"), QStringLiteral("I.ALIQUOTA_ISS"),
                        QStringLiteral("I.BASE_CALCULO_ISS"), QStringLiteral("I.VALOR_ISS"), false),
    };
    return QStringLiteral("SELECT TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, TIPO_TRIBUTACAO, ALIQUOTA,\n"
                          "       ROUND(SUM(BASE), 2) BASE, ROUND(SUM(VALOR), 2) VALOR\n"
                          "  FROM (") +
           partes.join(QStringLiteral("\n UNION ALL\n")) +
           QStringLiteral(")\n"
                          " GROUP BY TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, TIPO_TRIBUTACAO, ALIQUOTA\n"
                          " ORDER BY TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, TIPO_TRIBUTACAO, ALIQUOTA");
}

const RoutineRegistrar registrar{
    procedure("VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kGeraTributacaoItemChamadas).toList();
                  chamadas << a[0];
                  c.packageState(kGeraTributacaoItemChamadas) = chamadas;
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
                                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ORIGEM, 'A') = 'A'\n"
                                           "   AND NVL(CODIGO_TIPO_IMPOSTO, 0) IN (0, 1, 2, 3, 4, 11)"),
                            b);
                  auto linhas = c.prepare(SqlLinhas());
                  linhas->bind(QStringLiteral("NOTA"), a[0]);
                  linhas->execute();
                  QList<QVariantList> novas;
                  while (linhas->next()) {
                      QVariantList l;
                      for (int i = 0; i < 6; ++i) l << linhas->value(i);
                      // The items keep the CFOP as a number, the lines as its text ("1102").
                      bool numero = false;
                      const double cfop = l[1].toDouble(&numero);
                      if (numero && cfop == qint64(cfop)) l[1] = QString::number(qint64(cfop));
                      novas << l;
                  }
                  for (const QVariantList& l : novas) {
                      Binds n{{QStringLiteral("NOTA"), a[0]},         {QStringLiteral("IMPOSTO"), l[0]},
                              {QStringLiteral("NATUREZA"), l[1]},     {QStringLiteral("TRIBUTACAO"), l[2]},
                              {QStringLiteral("ALIQUOTA"), l[3]},     {QStringLiteral("BASE"), l[4]},
                              {QStringLiteral("VALOR"), l[5]}};
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA,\n"
                                    "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO,\n"
                                    "  CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM)\n"
                                    "VALUES (VELDA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :NOTA, :IMPOSTO, :TRIBUTACAO,\n"
                                    "  :NATUREZA, :BASE, :ALIQUOTA, :VALOR, 'A')"),
                                n);
                  }
                  const QString falha = c.packageState(kFalhaGeraTributacaoItem).toString();
                  if (!falha.isEmpty()) RaiseApplicationError(-20001, falha);
              }),
};

}  // namespace
}  // namespace hostdb::routines
