#include "core/C_Single_Form5.h"

#include "platform/ui/Application.h"

TF_Single_Form5::TF_Single_Form5(ui::Component* owner, const QString& name) : TF_Global_Form5(owner, name) {
    SetKeyPreview(true);
    SetBorderStyle(ui::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);

    B_Sair = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a tela"), ui::blGlyphTop);
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };

    PopupMenu3 = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->AddItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"),
                                [this](ui::Component& s) { Sair1Click(s); });

    OnCreate = [this](ui::Component& s) { FormCreate(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    OnDestroy = [this](ui::Component& s) { FormDestroy(s); };
    OnKeyPress = [this](ui::Control& s, QChar& key) { FormKeyPress(s, key); };
}

void TF_Single_Form5::Sair1Click(ui::Component&) {
    B_Sair->Click();
}

void TF_Single_Form5::FormCreate(ui::Component&) {
    // The caller's window repaints before this screen builds its data.
    ui::Application::Instance().ProcessMessages();
}

void TF_Single_Form5::FormShow(ui::Component&) {}

void TF_Single_Form5::FormDestroy(ui::Component&) {}

void TF_Single_Form5::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Keep);
}
