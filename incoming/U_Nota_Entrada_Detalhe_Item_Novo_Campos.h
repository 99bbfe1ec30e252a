#pragma once
// The item screen's topics read and write the item row's columns by name: a column the row's query leaves
// out (or a missing row) reads as 0 or empty and takes no write; an empty number reads as 0.

#include <QString>
#include <QVariant>

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"

namespace item_campos {

inline double Numero(const data::Field* f) { return f && !f->IsNull() ? f->AsFloat() : 0.0; }
inline double Numero(const data::Dataset* d, const char* campo) {
    return Numero(d ? d->FindField(QLatin1String(campo)) : nullptr);
}
inline double Numero(const data::Dataset& d, const char* campo) { return Numero(&d, campo); }

// The column's text as stored, or without its surrounding blanks.
inline QString Texto(const data::Dataset* d, const char* campo) {
    const data::Field* f = d ? d->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}
inline QString Texto(const data::Dataset& d, const char* campo) { return Texto(&d, campo); }
inline QString TextoAparado(const data::Dataset* d, const char* campo) { return Texto(d, campo).trimmed(); }
inline QString TextoAparado(const data::Dataset& d, const char* campo) { return Texto(&d, campo).trimmed(); }

inline void Escreve(data::Dataset* d, const char* campo, const QVariant& valor) {
    if (data::Field* f = d ? d->FindField(QLatin1String(campo)) : nullptr) f->SetValue(valor);
}
inline void Escreve(data::Dataset& d, const char* campo, const QVariant& valor) { Escreve(&d, campo, valor); }

}  // namespace item_campos
