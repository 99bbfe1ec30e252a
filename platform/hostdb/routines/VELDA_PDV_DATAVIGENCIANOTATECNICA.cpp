// VELDA_PDV.DATAVIGENCIANOTATECNICA: the date a technical note of the fiscal layout is in force from, for
// a company, document model, version and environment letter; 01/01/2021 when none is recorded.

#include <QDateTime>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_PDV.DATAVIGENCIANOTATECNICA",
             {in("P_CODIGO_NOTA"), in("P_CODIGO_EMPRESA"), in("P_MODELO"), in("P_VERSAO"), in("P_AMBIENTE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("EMPRESA"), a[1]},
                         {QStringLiteral("MODELO"), a[2]}, {QStringLiteral("VERSAO"), a[3]},
                         {QStringLiteral("AMBIENTE"), a[4]}};
                 const QVariant data = c.selectValue(
                     QStringLiteral("SELECT MAX(DATA_VIGENCIA) FROM VELDA_PDV.VIGENCIA_NOTA_TECNICA "
                                    "WHERE CODIGO_NOTA = :NOTA AND CODIGO_EMPRESA = :EMPRESA AND MODELO = :MODELO "
                                    "AND VERSAO = :VERSAO AND AMBIENTE = UPPER(SUBSTR(:AMBIENTE, 1, 1))"),
                     b);
                 if (data.isValid() && !data.isNull()) return data;
                 return QDateTime(QDate(2021, 1, 1), QTime(0, 0));
             }),
};

}  // namespace
}  // namespace hostdb::routines
