#pragma once
// Small readers the units of the invoicing screen share: a column read as the checks read it (empty as
// 0 or ""), and a refusal (its message, then the silent abort).

#include <QString>

#include "platform/data/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace faturamento {

inline double Numero(data::Dataset& ds, const QString& campo) {
    if (!ds.Active()) return 0.0;
    data::Field* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

inline QString Texto(data::Dataset& ds, const QString& campo) {
    if (!ds.Active()) return QString();
    data::Field* f = ds.FindField(campo);
    return f ? f->AsString() : QString();
}

[[noreturn]] inline void Recusa(const QString& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

}  // namespace faturamento
