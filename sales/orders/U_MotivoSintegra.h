#pragma once
// "Motivo para Liberação do Pedido": the free-text reason a user gives for releasing an order the
// tax-authority registry check blocked. The order detail records it; the dialog writes nothing.

#include "core/C_Single_Form5.h"

namespace ui {
class Memo;
}

class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MotivoSintegra(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_MotivoSintegra"));
    QString ClassName() const override { return QStringLiteral("TF_MotivoSintegra"); }

    ui::Memo* Memo1;
    ui::SpeedButton* B_Cancelar;
    // True only after the user confirmed with a reason.
    bool ok = false;

    void FormShow(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    void B_CancelarClick(ui::Component& sender);
};

extern TF_MotivoSintegra* F_MotivoSintegra;
