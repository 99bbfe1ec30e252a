#pragma once
// "7" generation detail shell: New, Save and Exit with their menu items, and the child-grid menu
// whose items the derived screen binds.

#include "core/C_Global_Form7.h"
#include "platform/ui/Menus.h"

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(ui::Component* owner = nullptr, const QString& name = QStringLiteral("CF_DetailGrid7"));
    QString ClassName() const override { return QStringLiteral("TCF_DetailGrid7"); }

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* Detail_PopupMenu;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* Child_PopupMenu;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    // Runs the form's show handler again: derived screens prepare the new record there.
    virtual void B_NovoClick(ui::Component& sender);
    virtual void B_SairClick(ui::Component& sender);
    void B_Novo2Click(ui::Component& sender);
    void B_Grava2Click(ui::Component& sender);
};
