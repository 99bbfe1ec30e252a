// VELDA_PEC.PKG_FRETE_CTRC: what the freight-bill list asks of the freight package. Cancelling marks
// the bill cancelled by the session's user; undoing its notes drops the outgoing freight note the
// package generated for the bill and the bill's link to it. The calling blocks commit.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

void CancelaFrete(Connection& c, const QVariant& id) {
    Binds b{{QStringLiteral("ID"), id}};
    c.execute(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER "
                             "WHERE ID_FRETE_CTRC = :ID"),
              b);
}

void DesfazerNota(Connection& c, const QVariant& id) {
    Binds b{{QStringLiteral("ID"), id}};
    c.execute(QStringLiteral(
                  "DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
                  "(SELECT SEQUENCIAL_NOTA_SAIDA_FRETE FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)"),
              b);
    c.execute(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = NULL "
                             "WHERE ID_FRETE_CTRC = :ID"),
              b);
}

const RoutineRegistrar registrar{
    procedure("VELDA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", {in("P_ID_FRETE_CTRC")},
              [](Connection& c, RoutineArgs& a) { CancelaFrete(c, a[0]); }),
    procedure("VELDA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", {in("P_ID_FRETE_CTRC")},
              [](Connection& c, RoutineArgs& a) { DesfazerNota(c, a[0]); }),
};

}  // namespace
}  // namespace hostdb::routines
