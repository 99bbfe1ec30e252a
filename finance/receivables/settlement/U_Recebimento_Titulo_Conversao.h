#pragma once
// TF_Recebimento_Titulo_Conversao: the settlement by conversion into new titles. Not built yet: the
// settlement screen opens it and it answers Cancel, settling nothing.

#include "core/C_Filter.h"
#include "platform/data/Query.h"

class TF_Recebimento_Titulo_Conversao : public TFilter {
  public:
    explicit TF_Recebimento_Titulo_Conversao(ui::Component* owner)
        : TFilter(owner, QStringLiteral("F_Recebimento_Titulo_Conversao")), Q_Titulo_Destino(nullptr, "Q_Titulo_Destino") {
        SetCaption(QStringLiteral("Recebimento Título - Conversão"));
    }
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Conversao"); }
    data::Query Q_Titulo_Destino;  // the new titles of the conversion
    int ShowModal() { return ui::mrCancel; }
};
