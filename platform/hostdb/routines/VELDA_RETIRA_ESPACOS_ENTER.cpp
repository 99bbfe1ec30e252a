// VELDA.RETIRA_ESPACOS_ENTER(text): the text without blanks and line breaks (Null when nothing is left).

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.RETIRA_ESPACOS_ENTER", {in("P_TEXTO")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 QString texto;
                 for (const QChar ch : a[0].toString())
                     if (ch != u' ' && ch != u'\r' && ch != u'\n' && ch != u'\t') texto += ch;
                 if (texto.isEmpty()) return {};
                 return texto;
             }),
};

}  // namespace
}  // namespace hostdb::routines
