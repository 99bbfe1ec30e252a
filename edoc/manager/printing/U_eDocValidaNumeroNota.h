#pragma once
// "Formulário de Confirmação": before notes are printed on paper forms the user types the number of the
// form in the printer, which must be the number of the first note to print.

#include "core/C_Filter5.h"

namespace ui {
class Edit;
class GroupBox;
class Label;
}  // namespace ui

class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
  public:
    explicit TF_eDocValidaNumeroNota(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDocValidaNumeroNota"); }

    // The number the printing expects (the first selected note's).
    QString v_numero_nota;

    ui::GroupBox* GroupBox1;
    ui::Label* Label1;
    ui::Edit* edtNumero;

    // OK: an empty number or one other than the expected keeps the dialog open.
    void SpeedButton2Click(ui::Component& sender) override;
};
