// What a return note reads of its incoming note's taxation lines (VELDA_MAT.TRIBUTACAO_ENTRADA):
// F_NATUREZA_OPERACAO the nature code of the first line as text, NATUREZA_DEVOLUCAO the same code as a
// number, F_ALIQUOTA_ICMS the rate of the first ICMS line (tax kind 1), F_VALOR_IPI the sum of the IPI
// lines (tax kind 2). A note without such lines gives null (the IPI sum 0).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

Routine Consulta(const char* nome, const char* sql) {
    const QString texto = QString::fromUtf8(sql);
    return function(nome, {in("P_SEQUENCIAL_NOTA_ENTRADA")},
                    [texto](Connection& c, RoutineArgs& a) -> QVariant {
                        Binds b{{QStringLiteral("NOTA"), a[0]}};
                        return c.selectValue(texto, b);
                    });
}

const RoutineRegistrar registrar{
    Consulta("VELDA_MAT.F_NATUREZA_OPERACAO",
             "SELECT CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
             "SEQUENCIAL_NOTA_ENTRADA = :NOTA "
             "ORDER BY SEQUENCIAL_TRIBUTACAO_ENTRADA"),
    Consulta("VELDA_MAT.NATUREZA_DEVOLUCAO",
             "SELECT TO_NUMBER(CODIGO_NATUREZA_OPERACAO) FROM VELDA_MAT.TRIBUTACAO_ENTRADA "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY SEQUENCIAL_TRIBUTACAO_ENTRADA"),
    Consulta("VELDA_MAT.F_ALIQUOTA_ICMS",
             "SELECT ALIQUOTA FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
             "AND CODIGO_TIPO_IMPOSTO = 1 ORDER BY SEQUENCIAL_TRIBUTACAO_ENTRADA"),
    Consulta("VELDA_MAT.F_VALOR_IPI",
             "SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM VELDA_MAT.TRIBUTACAO_ENTRADA "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_TIPO_IMPOSTO = 2"),
};

}  // namespace
}  // namespace hostdb::routines
