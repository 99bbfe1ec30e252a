#pragma once
// Consultation shell: locate, details, print and chart buttons beside the exit button, and the
// title-click ordering of its grids.

#include "core/C_Single_Form5.h"
#include "platform/ui/CommonDialogs.h"

namespace ui {
class DBGridColumn;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Consult_Form5"));
    QString ClassName() const override { return QStringLiteral("TF_Consult_Form5"); }

    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;
    ui::PrintDialog* PrintDialog1;

    // Clears the active control so the focused edit's pending exit handler runs before the derived
    // screen's search (derived screens call it first).
    virtual void B_LocalizaClick(ui::Component& sender);
    // Title click of a data grid: orders by the clicked column through the marker lines.
    void CliqueTitulo(ui::DBGridColumn* column);
};
