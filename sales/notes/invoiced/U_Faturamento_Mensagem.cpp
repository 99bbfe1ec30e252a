/*
 * Asks a yes or no question and leaves the answer in confirma for the caller to read once the form
 * has closed. The buttons and the Enter key all end in Close, after setting confirma. The texts of
 * both labels are left for the caller to set.
 */
#include "sales/notes/invoiced/U_Faturamento_Mensagem.h"

#include "platform/ui/StdCtrls.h"

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_Faturamento_Mensagem")) {
    SetBorderStyle(ui::bsNone);
    SetBorderIcons(ui::TBorderIcons());
    SetPosition(ui::poScreenCenter);
    // The form sees keys before the focused control does, so FormKeyDown gets Enter even while a
    // button has the focus.
    SetKeyPreview(true);
    SetClientWidth(520);
    SetClientHeight(130);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetBounds(10, 16, 500, 32);
    Label1->SetAlignment(ui::taCenter);
    Label1->SetWordWrap(true);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), this);
    Label2->SetBounds(10, 52, 500, 16);
    Label2->SetAlignment(ui::taCenter);
    BitBtn3 = new ui::BitBtn(this, QStringLiteral("BitBtn3"), this);
    BitBtn3->SetCaption(QStringLiteral("&Sim"));
    BitBtn3->SetBounds(160, 90, 90, 28);
    BitBtn2 = new ui::BitBtn(this, QStringLiteral("BitBtn2"), this);
    BitBtn2->SetCaption(QStringLiteral("&Não"));
    BitBtn2->SetBounds(270, 90, 90, 28);
    BitBtn3->OnClick = [this](ui::Component& s) { BitBtn3Click(s); };
    BitBtn2->OnClick = [this](ui::Component& s) { BitBtn2Click(s); };
    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TF_Faturamento_Mensagem::BitBtn3Click(ui::Component&) {
    confirma = true;
    Close();
}

void TF_Faturamento_Mensagem::BitBtn2Click(ui::Component&) {
    confirma = false;
    Close();
}

void TF_Faturamento_Mensagem::FormKeyDown(ui::Control&, int& key, ui::TShiftState) {
    // With "&Sim" hidden, Enter can only leave.
    if (key == ui::VK_RETURN && !BitBtn3->Visible()) {
        // With "&Sim" visible this branch is skipped and Enter keeps its usual effect on the
        // focused button.
        confirma = false;
        Close();
    }
}
