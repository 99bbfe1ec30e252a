#include "core/C_Filter.h"

TFilter::TFilter(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(QStringLiteral("Filter"));
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsSingle);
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
    B_OK = CriaBotao(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = CriaBotao(this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_OK->OnClick = [this](ui::Component& s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component& s) { B_CancelaClick(s); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

void TFilter::B_OKClick(ui::Component&) {
    Close();
}

void TFilter::B_CancelaClick(ui::Component&) {
    Close();
}

void TFilter::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Keep);
}
