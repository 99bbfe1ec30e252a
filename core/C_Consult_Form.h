#pragma once
// First-generation consultation shell: details and print buttons beside the exit button; the
// derived screen binds them.

#include "core/C_Single_Form.h"

class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Consult_Form"));
    QString ClassName() const override { return QStringLiteral("TF_Consult_Form"); }

    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
};
