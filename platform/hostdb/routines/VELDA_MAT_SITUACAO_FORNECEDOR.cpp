// VELDA_MAT.SITUACAO_FORNECEDOR(supplier): the supplier's situation ("A" active, "B" blocked, ...) as its
// register holds it; Null for an unknown supplier.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant situacaoFornecedor(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("F"), a[0], BindType::Float);
    return c.selectValue(
        QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"), binds);
}

const RoutineRegistrar registrar{
    function("VELDA_MAT.SITUACAO_FORNECEDOR", {in("P_CODIGO_FORNECEDOR")}, situacaoFornecedor),
};

}  // namespace
}  // namespace hostdb::routines
