// VELDA.SO_CARACTER: the letters of a text (the prefix of a title number without its digits).

#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.SO_CARACTER", {in("P_TEXTO")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return {};
                 QString letras;
                 for (const QChar ch : a[0].toString())
                     if (ch.isLetter()) letras += ch;
                 if (letras.isEmpty()) return {};  // '' is Null
                 return letras;
             }),
};

}  // namespace
}  // namespace hostdb::routines
