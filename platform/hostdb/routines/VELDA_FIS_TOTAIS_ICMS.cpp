// VELDA_FIS.BASE_ICMS, VALOR_ICMS, VALOR_IPI, BASE_ICMS_SUBSTITUICAO and VALOR_ICMS_SUBSTITUICAO(note):
// the tax totals of an outgoing note. A note whose taxes were computed has VELDA_FIS.TRIBUTACAO_SAIDA
// lines: the totals are their sums by tax (1 ICMS, 2 IPI) and taxation type (1 taxed, 5 tax
// substitution). Without lines they are the sums of its items' bases and values (0 without items).
// VELDA_FIS.ALIQUOTA_ICMS(note): the rate of the note's ICMS line of largest base (of its item of largest
// base when its taxes were not computed), 0 when it has none.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

Routine Soma(const char* nome, const char* colunaLinha, int imposto, int tributacao, const char* colunaItem) {
    const QString linhas = QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                                          "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_TIPO_IMPOSTO = %2%3")
                               .arg(QLatin1String(colunaLinha))
                               .arg(imposto)
                               .arg(tributacao ? QStringLiteral(" AND CODIGO_TIPO_TRIBUTACAO = %1").arg(tributacao)
                                               : QString());
    const QString itens = QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO "
                                         "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA")
                              .arg(QLatin1String(colunaItem));
    return function(nome, {in("P_SEQUENCIAL_NOTA_SAIDA")}, [linhas, itens](Connection& c, RoutineArgs& a) -> QVariant {
        Binds b{{QStringLiteral("NOTA"), a[0]}};
        const bool calculada =
            c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b)
                .toLongLong() > 0;
        return c.selectValue(calculada ? linhas : itens, b);
    });
}

Routine Aliquota() {
    return function("VELDA_FIS.ALIQUOTA_ICMS", {in("P_SEQUENCIAL_NOTA_SAIDA")}, [](Connection& c, RoutineArgs& a) -> QVariant {
        Binds b{{QStringLiteral("NOTA"), a[0]}};
        const bool calculada =
            c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b)
                .toLongLong() > 0;
        const QVariant v = c.selectValue(
            calculada ? QStringLiteral("SELECT ALIQUOTA FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                       "AND CODIGO_TIPO_IMPOSTO = 1 ORDER BY NVL(BASE_CALCULO, 0) DESC, ALIQUOTA DESC")
                      : QStringLiteral("SELECT ALIQUOTA_ICMS FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                       "ORDER BY NVL(BASE_CALCULO, 0) DESC, ALIQUOTA_ICMS DESC"),
            b);
        return v.isValid() && !v.isNull() ? v : QVariant(0.0);
    });
}

const RoutineRegistrar registrar{
    Aliquota(),
    Soma("VELDA_FIS.BASE_ICMS", "BASE_CALCULO", 1, 1, "BASE_CALCULO"),
    Soma("VELDA_FIS.VALOR_ICMS", "IMPOSTO_DEBITADO", 1, 1, "VALOR_ICMS_NFE"),
    Soma("VELDA_FIS.VALOR_IPI", "IMPOSTO_DEBITADO", 2, 0, "VALOR_IPI_NFE"),
    Soma("VELDA_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_CALCULO", 1, 5, "BASE_CALCULO_ICMS_ST"),
    Soma("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO", "IMPOSTO_DEBITADO", 1, 5, "VALOR_ICMS_ST"),
};

}  // namespace
}  // namespace hostdb::routines
