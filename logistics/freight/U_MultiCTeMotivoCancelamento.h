#pragma once
// TF_MultiCTeMotivoCancelamento ("Motivo Cancelamento Carga MultiCTe"): the reason the user gives for
// cancelling a load at the transport-management service.

#include "core/C_Single_Form5.h"

namespace ui {
class Label;
class Memo;
class SpeedButton;
}  // namespace ui

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MultiCTeMotivoCancelamento(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_MultiCTeMotivoCancelamento"); }

    ui::Label* lblMotivo;
    ui::Memo* edtMotivo;
    ui::SpeedButton* B_Confirmar;

    void FormShow(ui::Component& sender) override;
    void B_ConfirmarClick(ui::Component& sender);
    // The reason, a CR LF after every line.
    QString Motivo() const;
};
