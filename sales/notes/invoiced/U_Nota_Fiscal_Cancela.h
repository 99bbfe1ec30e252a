#pragma once
// TF_Nota_Fiscal_Cancela ("Cancelamento de Nota Fiscal de Saída"): cancels the current note of the
// invoiced-notes list with the reason typed, optionally asking the database for a replacement note to
// print again, and sets the order cancelled when the business rules say so. All in one transaction.

#include "core/C_Filter.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class Edit;
class Label;
}  // namespace ui

class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Nota_Fiscal_Cancela(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Fiscal_Cancela"); }

    ui::Label* Label1;
    ui::Edit* Edit1;
    ui::CheckBox* CheckBox1;
    // The order's notes not cancelled.
    data::Query Q_Nota;
    // True once a cancellation was committed (the caller's audit line waits for it).
    bool Cancelou = false;

    void FormShow(ui::Component& sender);
    void FormClose(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;

  private:
    void Cancela();
};
