// VELDA.FORMATA_RG_INSCRICAO(registration, person type, state): a state registration in its state's
// official layout (MS 99.999.999-9, SP 999.999.999.999, PR 99999999-99) when it has that state's number
// of digits; any other text, state or "ISENTO" comes back as it was.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

QString Mascara(const QString& digitos, const QString& mascara) {
    QString r;
    int i = 0;
    for (const QChar m : mascara) r += m == u'9' ? digitos.at(i++) : m;
    return r;
}

const RoutineRegistrar registrar{
    function("VELDA.FORMATA_RG_INSCRICAO", {in("P_INSCRICAO"), in("P_TIPO_PESSOA"), in("P_UF")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 const QString texto = a[0].toString();
                 QString digitos;
                 for (const QChar ch : texto)
                     if (ch.isDigit()) digitos += ch;
                 const QString uf = a[2].toString().trimmed().toUpper();
                 struct Layout {
                     const char* uf;
                     const char* mascara;
                 };
                 for (const Layout& l : {Layout{"MS", "99.999.999-9"}, Layout{"SP", "999.999.999.999"},
                                         Layout{"PR", "99999999-99"}}) {
                     const QString mascara = QString::fromLatin1(l.mascara);
                     if (uf == QLatin1String(l.uf) && digitos.size() == mascara.count(u'9'))
                         return Mascara(digitos, mascara);
                 }
                 return texto;
             }),
};

}  // namespace
}  // namespace hostdb::routines
