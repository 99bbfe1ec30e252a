// VELDA_VEN.PKG_SUPPLIER_PAY: the Supplier Pay calls of a note (pre-authorisation check, billing, slip
// request, billing cancellation). The stand-in sends nothing: it records each call as "OPERATION id"
// in the session state kSupplierPayChamadas and refuses the notes listed in kSupplierPayRecusadas (as
// "OPERATION id" or the id alone), the way the service's errors come back.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

Routine chamada(const char* operacao) {
    const QString nome = QString::fromLatin1(operacao);
    return procedure(QStringLiteral("VELDA_VEN.PKG_SUPPLIER_PAY.%1").arg(nome).toLatin1().constData(),
                     {in("P_ID_NOTA_FISCAL")}, [nome](Connection& c, RoutineArgs& a) {
                         const QString id = QString::number(a[0].toDouble(), 'f', 0);
                         QStringList chamadas = c.packageState(kSupplierPayChamadas).toStringList();
                         chamadas << nome + u' ' + id;
                         c.packageState(kSupplierPayChamadas) = chamadas;
                         const QStringList recusadas = c.packageState(kSupplierPayRecusadas).toStringList();
                         if (recusadas.contains(id) || recusadas.contains(nome + u' ' + id))
                             RaiseApplicationError(-20010, QStringLiteral("Supplier Pay recusou a operação %1 da nota %2.")
                                                               .arg(nome, id));
                     });
}

const RoutineRegistrar registrar{
    chamada("REVALIDARPREAUTORIZACAO"),
    chamada("ENVIARFATURAMENTO"),
    chamada("SOLICITARBOLETOS"),
    chamada("CANCELARFATURAMENTO"),
};

}  // namespace
}  // namespace hostdb::routines
