#pragma once
// First-generation OK/Cancel dialog base: the derived dialog decides what OK means.

#include "core/C_Global_Form.h"

class TFilter : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter(ui::Component* owner = nullptr, const QString& name = QStringLiteral("Filter"));
    QString ClassName() const override { return QStringLiteral("TFilter"); }

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    virtual void B_OKClick(ui::Component& sender);
    virtual void B_CancelaClick(ui::Component& sender);
    virtual void FormKeyPress(ui::Control& sender, QChar& key);
};
