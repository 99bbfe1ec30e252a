#pragma once
// Small readers the document-manager stand-in's units share: a tag's text, the state of an IBGE code,
// a date as the manager's consult gives it.

#include <QRegularExpression>
#include <QString>

#include "platform/edocs/EventoNFe.h"

namespace services::edocmanager {

inline QString Entre(const QString& xml, const QString& tag) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
    return re.match(xml).captured(1);
}

// The state of the key's IBGE code ("50" MS).
inline QString UfDoCodigo(const QString& codigo) {
    for (const char* uf : {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                           "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"})
        if (edocs::CodigoUfIbge(QString::fromLatin1(uf)) == codigo) return QString::fromLatin1(uf);
    return QString();
}

// "2026-03-10T09:31:00-03:00" as the manager's consult gives its dates: "10/03/2026 09:31:00".
inline QString DataConsulta(const QString& dh) {
    if (dh.size() < 19) return dh;
    return dh.mid(8, 2) + QLatin1Char('/') + dh.mid(5, 2) + QLatin1Char('/') + dh.left(4) + QLatin1Char(' ') +
           dh.mid(11, 8);
}

}  // namespace services::edocmanager
