// The trigger of VELDA_NFE.NOTA_FISCAL that marks the outgoing note of an authorised NF-e issued: once
// the record is 'A', its generated outgoing note ('G') becomes 'I', as a note printed on its form does,
// so the invoicing screen counts its loading list's notes authorised ("Notas Autorizadas", "Autorizados",
// the manifest tab). Notes in any other situation are left as they are.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QVariant NotaAutorizada(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("NOTA"), a[0]}};
    c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I'\n"
                             " WHERE ID_NOTA_FISCAL = :NOTA AND SITUACAO = 'G'\n"
                             "   AND EXISTS (SELECT 1 FROM VELDA_NFE.NOTA_FISCAL F\n"
                             "                WHERE F.ID_NOTA_FISCAL = :NOTA AND F.SITUACAO = 'A')"),
              b);
    return QVariant();
}

const RoutineRegistrar registrar{
    function("VELDA_NFE.TRG_NOTA_FISCAL_AUTORIZADA", {in("ID_NOTA_FISCAL")}, NotaAutorizada),
};

const struct RegistraGatilho {
    RegistraGatilho() {
        RowHookRegistry::instance().add(QStringLiteral("VELDA_NFE.NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL"),
                                        QStringLiteral("VELDA_NFE.TRG_NOTA_FISCAL_AUTORIZADA"));
    }
} registraGatilho;

}  // namespace
}  // namespace hostdb::routines
