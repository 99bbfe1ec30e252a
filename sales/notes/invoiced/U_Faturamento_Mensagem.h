#pragma once
// TF_Faturamento_Mensagem: the borderless question of the note print when an order's value differs from
// its titles' value; confirma says whether the user chose to go on.

#include "platform/ui/Form.h"

namespace ui {
class Label;
class BitBtn;
}  // namespace ui

class TF_Faturamento_Mensagem : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Mensagem(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Mensagem"); }

    ui::Label* Label1;
    ui::Label* Label2;
    ui::BitBtn* BitBtn3;
    ui::BitBtn* BitBtn2;
    bool confirma = false;

    void BitBtn3Click(ui::Component& sender);
    void BitBtn2Click(ui::Component& sender);
    void FormKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
};
