#pragma once
// "5" generation OK/Cancel dialog base: callers test the modal result.

#include "core/C_Global_Form.h"

class TFilter5 : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter5(ui::Component* owner = nullptr, const QString& name = QStringLiteral("Filter5"));
    QString ClassName() const override { return QStringLiteral("TFilter5"); }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* SpeedButton2;  // OK
    ui::SpeedButton* SpeedButton1;  // Cancel

    // Both clear the active control first, so the focused edit's exit handler runs.
    virtual void SpeedButton2Click(ui::Component& sender);
    virtual void SpeedButton1Click(ui::Component& sender);
    virtual void FormKeyPress(ui::Control& sender, QChar& key);
};
