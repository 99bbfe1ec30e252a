// VELDA_FIN.PARCELA(title): the installment a slip prints: the title's installment, zero-padded to two
// digits ("01" for a title without one); Null for an unknown title.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.PARCELA", {in("P_SEQUENCIAL_TITULO_RECEBER")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("TITULO"), a[0]}};
                 const QVariant parcela = c.selectValue(
                     QStringLiteral("SELECT NVL(PARCELA, 1) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), b);
                 if (!parcela.isValid()) return {};
                 return QString::number(parcela.toLongLong()).rightJustified(2, u'0');
             }),
};

}  // namespace
}  // namespace hostdb::routines
