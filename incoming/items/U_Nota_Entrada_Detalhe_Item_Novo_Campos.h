#pragma once
// The item screen's topics read and write the item row's columns, and read the register's note, by name: a column the row's query leaves
// out (or a missing row) reads as 0 or empty and takes no write; an empty number reads as 0.

#include <QString>
#include <QVariant>

#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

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

// The register's current note, nullptr while the register shows none; a column of it as a value (invalid when
// none), a number or its text as stored.
inline data::Query* NotaRegistro() {
    if (!F_Nota_Entrada_Novo) return nullptr;
    data::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    return q.Active() && !q.IsEmpty() ? &q : nullptr;
}
inline QVariant ValorNota(const char* campo) {
    const data::Query* q = NotaRegistro();
    const data::Field* f = q ? q->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->Value() : QVariant();
}
inline double NumeroNota(const char* campo) { return Numero(NotaRegistro(), campo); }
inline QString TextoNota(const char* campo) { return Texto(NotaRegistro(), campo); }

}  // namespace item_campos
