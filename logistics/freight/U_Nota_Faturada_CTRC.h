#pragma once
// TF_Nota_Faturada_CTRC ("Opções"): the freight-bill options of the invoiced-notes list, for notes whose
// freight bills exist. Only its frame is here; the options come with the freight-bill screens.

#include "core/C_Global_Form.h"

class TF_Nota_Faturada_CTRC : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_CTRC(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Faturada_CTRC"); }
};
