// VELDA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(bank, code): the assignor code as the bank's remittance
// file carries it: digits only, zero-padded to 7 for bank 341 and to 9 for the others.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {in("P_CODIGO_BANCO"), in("P_CODIGO_CEDENTE")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[1].isValid() || a[1].isNull()) return {};
                 QString digitos;
                 for (const QChar ch : a[1].toString())
                     if (ch.isDigit()) digitos += ch;
                 return digitos.rightJustified(a[0].toInt() == 341 ? 7 : 9, u'0');
             }),
};

}  // namespace
}  // namespace hostdb::routines
