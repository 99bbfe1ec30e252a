// VELDA_MAT.CNPJ: "S" for a CNPJ whose check digits match, "N" otherwise.

#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/CheckDoc.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_MAT.CNPJ", {in("P_CNPJ")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid()) return QStringLiteral("N");
                 return rtl::CheckCGC(a[0].toString()) ? QStringLiteral("S") : QStringLiteral("N");
             }),
};

}  // namespace
}  // namespace hostdb::routines
