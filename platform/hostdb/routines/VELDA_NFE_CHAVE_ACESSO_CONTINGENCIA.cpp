// VELDA_NFE.CHAVE_ACESSO_CONTINGENCIA: the FS-DA barcode key of a note (kept on the note's row).

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_NFE.CHAVE_ACESSO_CONTINGENCIA", {in("P_ID_NOTA_FISCAL")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("ID"), a[0]}};
                 return c.selectValue(QStringLiteral("SELECT CHAVE_ACESSO_CONTINGENCIA FROM VELDA_NFE.NOTA_FISCAL "
                                                     "WHERE ID_NOTA_FISCAL = :ID"),
                                      b);
             }),
};

}  // namespace
}  // namespace hostdb::routines
