#pragma once
// TF_Nota_Faturada_CTRC ("Opções"): asked on the invoiced-notes screen when the loading list's notes
// all have freight bills: edit the list's bills ("Editar CTRC", the freight-bill list on them) or
// generate more ("Gerar CTRC", the screen "Gerar Frete").

#include "core/C_Filter5.h"
#include "platform/data/Query.h"

namespace ui {
class CustomRadioGroup;
}

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_CTRC(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Faturada_CTRC"); }

    // The bills whose carried note belongs to the loading list.
    data::Query Q_FreteCTRC;
    ui::CustomRadioGroup* cxRadioGroup1;

    void SpeedButton2Click(ui::Component& sender) override;
};
