#include "core/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(TituloPadraoForm());
    SetPosition(ui::poScreenCenter);
    SetClientWidth(640);
    SetClientHeight(420);
    const ToolBarPanel p = CriaPanelToolBar(this);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Separator_1 = new ui::Panel(this, QStringLiteral("Panel_Separator_1"), this);
    Panel_Separator_1->SetAlign(ui::alTop);
    Panel_Separator_1->SetHeight(4);
    Panel_Separator_1->SetBevelOuter(ui::bvNone);
}

void TF_Global_Form5::B_SairClick(ui::Component&) {
    Close();
}
