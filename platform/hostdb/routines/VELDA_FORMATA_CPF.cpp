// VELDA.FORMATA_CPF(number): a person's tax id as "999.999.999-99" when it has eleven digits; any other
// text comes back as it was.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.FORMATA_CPF", {in("P_CPF")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const QString texto = a[0].toString();
                 QString d;
                 for (const QChar ch : texto)
                     if (ch.isDigit()) d += ch;
                 if (d.size() == 11) return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
                 return texto;
             }),
};

}  // namespace
}  // namespace hostdb::routines
