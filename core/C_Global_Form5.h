#pragma once
// The "5" generation's window frame: the white tool-bar panel with its separator panel.

#include "core/C_Global_Form.h"

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Global_Form5"));
    QString ClassName() const override { return QStringLiteral("TF_Global_Form5"); }

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_Separator_1;

    virtual void B_SairClick(ui::Component& sender);
};
