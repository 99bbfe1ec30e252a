// VELDA.FORMATA_CNPJ(number): a tax id with its mask, "99.999.999/9999-99" for fourteen digits and
// "999.999.999-99" for eleven; any other text comes back as it was.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.FORMATA_CNPJ", {in("P_CNPJ")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const QString texto = a[0].toString();
                 QString d;
                 for (const QChar ch : texto)
                     if (ch.isDigit()) d += ch;
                 if (d.size() == 14)
                     return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
                 if (d.size() == 11) return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
                 return texto;
             }),
};

}  // namespace
}  // namespace hostdb::routines
