// VELDA_FIN.COMPLEMENTO_TITULO(note, complement text, complement number, out number): the number of the
// note's next payable title: the note's number, "-" and the next installment of the titles already tied
// to the note (a complement number of 0 and a null one alike).

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    procedure("VELDA_FIN.COMPLEMENTO_TITULO",
              {in("P_SEQUENCIAL_NOTA_ENTRADA"), in("P_COMPLEMENTO_TITULO"), in("P_NUMERO_COMPLEMENTO"),
               out("P_COMPLEMENTO_TITULO_NUMERO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  const QVariant numero = c.selectValue(
                      QStringLiteral("SELECT NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"), b);
                  const QVariant titulos = c.selectValue(
                      QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"), b);
                  a[3] = QString::number(numero.toLongLong()) + QLatin1Char('-') +
                         QString::number(titulos.toLongLong() + 1);
              }),
};

}  // namespace
}  // namespace hostdb::routines
