#pragma once
// Small routines more than one unit of the third-generation import screen uses.

#include <QString>
#include <QStringList>

#include "platform/data/Query.h"

namespace de_para_v3 {

// "dd/mm/yyyy" from an XML date-time ("2024-03-07T10:00:00-03:00"); "//" when empty.
inline QString DataDoXML(const QString& t) {
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.mid(0, 4);
}

inline void BindOrdens(data::Query& q, const QStringList& ordens) {
    for (int i = 0; i < ordens.size(); ++i) q.ParamByName(QStringLiteral("OC%1").arg(i))->SetAsString(ordens[i]);
}

inline QString Texto(double v) { return QString::number(v, 'f', 0); }

}  // namespace de_para_v3
