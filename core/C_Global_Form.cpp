#include "core/C_Global_Form.h"

#include <algorithm>

ToolBarPanel CriaPanelToolBar(ui::Form* form) {
    ToolBarPanel p;
    p.Panel_ToolBar = new ui::Panel(form, QStringLiteral("Panel_ToolBar"), form);
    p.Panel_ToolBar->SetAlign(ui::alTop);
    p.Panel_ToolBar->SetHeight(37);
    p.Panel_ToolBar->SetColor(ui::clWhite);
    p.Panel_ToolBar->SetBevelOuter(ui::bvNone);
    p.Panel_TopToolBar = new ui::Panel(form, QStringLiteral("Panel_TopToolBar"), p.Panel_ToolBar);
    p.Panel_TopToolBar->SetAlign(ui::alTop);
    p.Panel_TopToolBar->SetHeight(5);
    p.Panel_TopToolBar->SetColor(ui::clWhite);
    p.Panel_TopToolBar->SetBevelOuter(ui::bvNone);
    p.ToolBar1 = new ui::ToolBar(form, QStringLiteral("ToolBar1"), p.Panel_ToolBar);
    p.ToolBar1->SetAlign(ui::alClient);
    p.ToolBar1->SetButtonWidth(70);
    p.ToolBar1->SetButtonHeight(26);
    p.ToolBar1->SetColor(ui::clWhite);
    p.Bevel_Panel = new ui::Bevel(form, QStringLiteral("Bevel_Panel"), p.Panel_ToolBar);
    p.Bevel_Panel->SetAlign(ui::alBottom);
    p.Bevel_Panel->SetHeight(2);
    p.Bevel_Panel->SetShape(ui::bsBottomLine);
    return p;
}

ui::SpeedButton* CriaBotao(ui::Form* form, ui::ToolBar* bar, const QString& name, const QString& caption,
                           const QString& hint) {
    auto* b = new ui::SpeedButton(form, name, nullptr);
    int right = 0;
    for (ui::Control* c : bar->Controls())
        if (c->Visible()) right = std::max(right, c->Left() + c->Width());
    b->SetBounds(right, 0, bar->ButtonWidth(), bar->ButtonHeight());
    b->SetParent(bar);
    b->SetCaption(caption);
    b->SetGlyphFromCaption();
    // Our font is wider than the classic one: a caption beside its glyph may need more than the bar's
    // button width. The button grows while it still ends inside the bar.
    if (right + b->FitWidth() <= bar->Width()) b->SetWidth(std::max(bar->ButtonWidth(), b->FitWidth()));
    b->SetHint(hint);
    b->SetShowHint(!hint.isEmpty());
    b->SetFlat(bar->Flat());
    return b;
}

ui::SpeedButton* CriaBotaoBarra(ui::Form* form, ui::ToolBar* bar, const QString& name, const QString& caption,
                                const QString& hint, ui::TButtonLayout layout) {
    ui::SpeedButton* b = CriaBotao(form, bar, name, caption, hint);
    b->SetShowHint(true);
    b->SetLayout(layout);
    return b;
}

TF_Global_Form::TF_Global_Form(ui::Component* owner, const QString& name) : ui::Form(owner, name) {
    SetCaption(TituloPadraoForm());
    SetPosition(ui::poScreenCenter);
    SetClientWidth(640);
    SetClientHeight(420);
    const ToolBarPanel p = CriaPanelToolBar(this);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
}

void TF_Global_Form::B_SairClick(ui::Component&) {
    Close();
}
