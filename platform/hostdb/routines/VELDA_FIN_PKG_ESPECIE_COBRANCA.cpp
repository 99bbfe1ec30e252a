// VELDA_FIN.PKG_ESPECIE_COBRANCA: which charge species go with which payment condition.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (species, condition key): 1 when VELDA_FIN.ESPECIE_COBRANCA_CONDICAO lists the pair, else 0.
QVariant especieCobrancaPermitida(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("ESPECIE"), a[0], BindType::Float);
    b.set(QStringLiteral("CONDICAO"), a[1], BindType::Float);
    const qlonglong n =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ESPECIE_COBRANCA_CONDICAO WHERE "
                                     "ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"),
                      b)
            .toLongLong();
    return qlonglong(n > 0 ? 1 : 0);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA",
             {in("P_ID_ESPECIE_COBRANCA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO")}, especieCobrancaPermitida),
};

}  // namespace
}  // namespace hostdb::routines
