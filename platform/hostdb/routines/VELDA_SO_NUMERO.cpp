// VELDA.SO_NUMERO: the digits of a text (document numbers typed with their punctuation).

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.SO_NUMERO", {in("P_TEXTO")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 QString digits;
                 for (const QChar ch : a[0].toString())
                     if (ch >= u'0' && ch <= u'9') digits += ch;
                 if (digits.isEmpty()) return {};  // '' is Null
                 return digits;
             }),
};

}  // namespace
}  // namespace hostdb::routines
