// VELDA_FIN.PKG_TIPO_BAIXA: whether the connected user may use a settlement type (granted in
// VELDA_FIN.TIPO_BAIXA_USUARIO), and whether a type may credit a current account (a type with rows in
// VELDA_FIN.TIPO_BAIXA_CONTA_CORRENTE only those accounts, one without rows any), 1 or 0.

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {in("P_CODIGO_TIPO_BAIXA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return 0;
                 Binds binds{{QStringLiteral("TIPO"), a[0]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :TIPO "
                                    "AND USUARIO = USER"),
                     binds);
                 return n.toInt() > 0 ? 1 : 0;
             }),
    function("VELDA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE",
             {in("P_CODIGO_TIPO_BAIXA"), in("P_SEQUENCIAL_CONTA_CORRENTE")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull() || !a[1].isValid() || a[1].isNull()) return 0;
                 Binds binds{{QStringLiteral("TIPO"), a[0]}, {QStringLiteral("CONTA"), a[1]}};
                 const QVariant n = c.selectValue(
                     QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM VELDA_FIN.TIPO_BAIXA_CONTA_CORRENTE "
                                    "WHERE CODIGO_TIPO_BAIXA = :TIPO) THEN 1 WHEN EXISTS (SELECT 1 FROM "
                                    "VELDA_FIN.TIPO_BAIXA_CONTA_CORRENTE WHERE CODIGO_TIPO_BAIXA = :TIPO AND "
                                    "SEQUENCIAL_CONTA_CORRENTE = :CONTA) THEN 1 ELSE 0 END FROM DUAL"),
                     binds);
                 return n.toInt();
             }),
};

}  // namespace
}  // namespace hostdb::routines
