#pragma once
// First-generation screen shell: the exit button and its Esc menu item, Enter moving to the next
// control (also out of a memo).

#include "core/C_Global_Form.h"
#include "platform/ui/Menus.h"

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Single_Form"));
    QString ClassName() const override { return QStringLiteral("TF_Single_Form"); }

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Clicks B_Sair, so a derived screen's own exit handler is obeyed from the menu and Esc too.
    virtual void Sair1Click(ui::Component& sender);
    virtual void FormCreate(ui::Component& sender);
    virtual void FormShow(ui::Component& sender);
    virtual void FormDestroy(ui::Component& sender);
    virtual void FormKeyPress(ui::Control& sender, QChar& key);
};
