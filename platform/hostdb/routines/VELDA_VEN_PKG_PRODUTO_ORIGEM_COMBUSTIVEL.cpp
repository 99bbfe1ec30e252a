// VELDA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL: whether a product is a fuel taxed once (monofásico).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Kind "P" (a product key): 1 when the product's ANP code has a row in
// VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC, else 0. Other kinds answer 0.
QVariant produtoTributacaoMonofasica(Connection& c, RoutineArgs& a) {
    if (!a[0].isValid() || a[1].toString().trimmed().toUpper() != QLatin1String("P")) return qlonglong(0);
    Binds binds;
    binds.set(QStringLiteral("PRODUTO"), a[0], BindType::Float);
    const QVariant n = c.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PRODUTO P, VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC C "
                       "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO "
                       "AND C.CODIGO_PRODUTO_ANP = P.CODIGO_PRODUTO_ANP"),
        binds);
    return qlonglong(n.toLongLong() > 0 ? 1 : 0);
}

const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA",
             {in("P_SEQUENCIAL_PRODUTO"), in("P_TIPO")}, produtoTributacaoMonofasica),
};

}  // namespace
}  // namespace hostdb::routines
