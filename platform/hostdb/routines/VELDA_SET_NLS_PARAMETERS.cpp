// VELDA.SET_NLS_PARAMETERS: the national-language settings of a session the library opens itself.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    // Brazilian numeric characters: decimal comma, dot grouping.
    procedure("VELDA.SET_NLS_PARAMETERS", {},
              [](Connection& c, RoutineArgs&) { c.setNumericCharacters(QStringLiteral(",.")); }),
};

}  // namespace
}  // namespace hostdb::routines
