#pragma once
// TF_Numero_Nota ("Formulário Inicial"): asks for the first note number of a print, proposed from the
// invoiced-notes list's v_numero_aux; OK and Cancel both hand the typed text back in its v_aux, ok says
// which one closed it.

#include "core/C_Filter.h"

namespace ui {
class Label;
class NumEdit;
}  // namespace ui

class TF_Numero_Nota : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Numero_Nota(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Numero_Nota"); }

    ui::Label* Label1;
    ui::NumEdit* CurrencyEdit1;
    bool ok = false;

    void FormShow(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
};
