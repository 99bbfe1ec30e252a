// VELDA_FIN.PKG_CLIENTE: how a customer is named for a company.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// (customer, company): the corporate name when the company shows customers by it (TIPO_NOME_CLIENTE "R"),
// else the trade name. Null for an unknown customer.
QVariant retornaNomeCliente(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("CLIENTE"), a[0], BindType::Float);
    b.set(QStringLiteral("EMPRESA"), a[1], BindType::Float);
    return c.selectValue(
        QStringLiteral("SELECT DECODE((SELECT TIPO_NOME_CLIENTE FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
                       ":EMPRESA), 'R', C.RAZAO_SOCIAL, C.NOME_FANTAZIA) FROM VELDA_FIN.CLIENTE C "
                       "WHERE C.CODIGO_CLIENTE = :CLIENTE"),
        b);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {in("P_CODIGO_CLIENTE"), in("P_CODIGO_EMPRESA")},
             retornaNomeCliente),
};

}  // namespace
}  // namespace hostdb::routines
