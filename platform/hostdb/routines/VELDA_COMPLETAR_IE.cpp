// VELDA.COMPLETAR_IE(registration, state, person type): the state registration as the NF-e takes it:
// "ISENTO" stays, otherwise its digits; a legal entity's registration of a state with nine-digit
// registrations is padded left with zeros to nine.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

const RoutineRegistrar registrar{
    function("VELDA.COMPLETAR_IE", {in("P_INSCRICAO"), inDefault("P_UF", QVariant()), inDefault("P_TIPO_PESSOA", QVariant())},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const QString texto = a[0].toString().trimmed().toUpper();
                 if (texto.contains(QLatin1String("ISENTO"))) return QStringLiteral("ISENTO");
                 QString digitos;
                 for (const QChar ch : texto)
                     if (ch.isDigit()) digitos += ch;
                 if (digitos.isEmpty()) return {};
                 const QString uf = a[1].toString().trimmed().toUpper();
                 static const QStringList nove{QStringLiteral("MS"), QStringLiteral("GO"), QStringLiteral("SC"),
                                               QStringLiteral("PB"), QStringLiteral("PI"), QStringLiteral("RN")};
                 if (a[2].toString().trimmed().toUpper() == QLatin1String("J") && nove.contains(uf))
                     digitos = digitos.rightJustified(9, u'0');
                 return digitos;
             }),
};

}  // namespace
}  // namespace hostdb::routines
