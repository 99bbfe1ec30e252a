// VELDA_NFE.PKG_ITEM_NOTA: rebuilds an item's NF-e data from its source document item; the stand-in
// records the call.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", {in("P_ITEM"), in("P_ORIGEM"), in("P_REGERAR")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ID"), a[0]}, {QStringLiteral("ORIGEM"), a[1]}};
                  c.execute(QStringLiteral("INSERT INTO VELDA_NFE.GERACAO_NFE_CHAMADA (ROTINA, ID, ORIGEM) VALUES "
                                           "('GERAR_ITEM_NFE', :ID, :ORIGEM)"),
                            b);
              }),
};

}  // namespace
}  // namespace hostdb::routines
