#include "core/C_Filter5.h"

TFilter5::TFilter5(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(QStringLiteral("Filter5"));
    SetPosition(ui::poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(420);
    SetClientHeight(240);
    Panel_ToolBar = new ui::Panel(this, QStringLiteral("Panel_ToolBar"), this);
    Panel_ToolBar->SetAlign(ui::alTop);
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetColor(ui::clWhite);
    Panel_ToolBar->SetBevelOuter(ui::bvNone);
    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"), Panel_ToolBar);
    ToolBar1->SetAlign(ui::alClient);
    ToolBar1->SetColor(ui::clWhite);
    SpeedButton2 = CriaBotao(this, ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = CriaBotao(this, ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

void TFilter5::SpeedButton2Click(ui::Component&) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(ui::Component&) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Next, true);
}
