// VELDA_FIS.BASE_ICMS, VALOR_ICMS, VALOR_IPI, BASE_ICMS_SUBSTITUICAO and VALOR_ICMS_SUBSTITUICAO of an
// outgoing note: sums of its VELDA_FIS.TRIBUTACAO_SAIDA lines by tax (1 ICMS, 2 IPI) and taxation type
// (1 own operation, 2 tax substitution); 0 when it has none.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

Routine soma(const char* nome, const char* coluna, int imposto, int tributacao) {
    return function(nome, {in("P_SEQUENCIAL_NOTA_SAIDA")},
                    [coluna, imposto, tributacao](Connection& c, RoutineArgs& a) -> QVariant {
                        Binds b{{QStringLiteral("NOTA"), a[0]},
                                {QStringLiteral("IMPOSTO"), imposto},
                                {QStringLiteral("TRIBUTACAO"), tributacao}};
                        return c.selectValue(
                            QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_TIPO_IMPOSTO = :IMPOSTO "
                                           "AND (:TRIBUTACAO = 0 OR CODIGO_TIPO_TRIBUTACAO = :TRIBUTACAO)")
                                .arg(QLatin1String(coluna)),
                            b);
                    });
}

const RoutineRegistrar registrar{
    soma("VELDA_FIS.BASE_ICMS", "BASE_CALCULO", 1, 1),
    soma("VELDA_FIS.VALOR_ICMS", "IMPOSTO_DEBITADO", 1, 1),
    soma("VELDA_FIS.VALOR_IPI", "IMPOSTO_DEBITADO", 2, 0),
    soma("VELDA_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_CALCULO", 1, 2),
    soma("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO", "IMPOSTO_DEBITADO", 1, 2),
};

}  // namespace
}  // namespace hostdb::routines
