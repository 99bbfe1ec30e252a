// The ICMS totals of an incoming note, the sums of its items' bases and values (0 for a note without
// items): VELDA_MAT.F_BASE_ICMS and F_VALOR_ICMS (its own ICMS), VELDA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR and
// VALOR_ICMS_SUBSTITUICAO_ENTR (tax substitution).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

Routine Soma(const char* nome, const char* coluna) {
    const QString sql = QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_MAT.ITEM_ENTRADA "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA")
                            .arg(QLatin1String(coluna));
    return function(nome, {in("P_SEQUENCIAL_NOTA_ENTRADA")}, [sql](Connection& c, RoutineArgs& a) -> QVariant {
        Binds b{{QStringLiteral("NOTA"), a[0]}};
        return c.selectValue(sql, b);
    });
}

const RoutineRegistrar registrar{
    Soma("VELDA_MAT.F_BASE_ICMS", "BASE_CALCULO"),
    Soma("VELDA_MAT.F_VALOR_ICMS", "VALOR_ICMS_NFE"),
    Soma("VELDA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", "BASE_CALCULO_ICMS_ST"),
    Soma("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", "VALOR_ICMS_ST"),
};

}  // namespace
}  // namespace hostdb::routines
