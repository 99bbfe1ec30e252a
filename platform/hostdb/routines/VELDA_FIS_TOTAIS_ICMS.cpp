// VELDA_FIS.BASE_ICMS, VALOR_ICMS, BASE_ICMS_SUBSTITUICAO and VALOR_ICMS_SUBSTITUICAO(note): the ICMS
// totals of an outgoing note, the sums of its items' bases and values (0 for a note without items).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

Routine Soma(const char* nome, const char* coluna) {
    const QString sql = QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO "
                                       "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA")
                            .arg(QLatin1String(coluna));
    return function(nome, {in("P_SEQUENCIAL_NOTA_SAIDA")}, [sql](Connection& c, RoutineArgs& a) -> QVariant {
        Binds b{{QStringLiteral("NOTA"), a[0]}};
        return c.selectValue(sql, b);
    });
}

const RoutineRegistrar registrar{
    Soma("VELDA_FIS.BASE_ICMS", "BASE_CALCULO"),
    Soma("VELDA_FIS.VALOR_ICMS", "VALOR_ICMS_NFE"),
    Soma("VELDA_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_CALCULO_ICMS_ST"),
    Soma("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO", "VALOR_ICMS_ST"),
};

}  // namespace
}  // namespace hostdb::routines
