// VELDA_MAT.GERAR_NUMERO_CTE: the next CT-e number of a company, from its counter (VELDA_MAT.NUMERO_NFE of
// kind 'CTE'), never below its highest freight-bill number: the first draw follows the bills already
// there, and a number handed out and not yet saved on a bill is never handed out again. Advanced before
// it is read, under the installation's write lock (Numbering.h); the freight-bill generation draws its
// numbers from the same counter (proximoNumeroCte).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {

// Called with the write lock held (drawNumber).
QVariant proximoNumeroCte(Connection& c, const QVariant& empresa) {
    Binds b{{QStringLiteral("EMPRESA"), empresa}};
    const QString maior = QStringLiteral("(SELECT NVL(MAX(NUMERO_CTRC), 0) FROM VELDA_PEC.FRETE_CTRC "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA)");
    if (c.execute(QStringLiteral("UPDATE VELDA_MAT.NUMERO_NFE SET ULTIMO_NUMERO = GREATEST(NVL(ULTIMO_NUMERO, 0), %1) + 1 "
                                 "WHERE CODIGO_EMPRESA = :EMPRESA AND TIPO = 'CTE'")
                      .arg(maior),
                  b) == 0)
        c.execute(QStringLiteral("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) "
                                 "SELECT :EMPRESA, 'CTE', %1 + 1 FROM DUAL")
                      .arg(maior),
                  b);
    return c.selectValue(
        QStringLiteral("SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = :EMPRESA AND TIPO = 'CTE'"), b);
}

namespace {

const RoutineRegistrar registrar{
    numbering(function("VELDA_MAT.GERAR_NUMERO_CTE", {in("P_CODIGO_EMPRESA")},
                       [](Connection& c, RoutineArgs& a) -> QVariant { return proximoNumeroCte(c, a[0]); })),
};

}  // namespace
}  // namespace hostdb::routines
