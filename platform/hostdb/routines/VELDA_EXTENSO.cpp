// VELDA.EXTENSO: an amount in words ("mil duzentos reais e cinquenta centavos"), as the service notes'
// print data carry it.

#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/Extenso.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.EXTENSO", {in("P_VALOR")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 rtl::TExtenso extenso;
                 extenso.SetValue(a[0].toDouble());
                 return extenso.Text();
             }),
};

}  // namespace
}  // namespace hostdb::routines
