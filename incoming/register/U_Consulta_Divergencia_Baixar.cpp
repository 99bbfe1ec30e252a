/*
 * Asks for a justification in a small modal form and lets OK through only when the memo holds
 * text; the caller reads it from Memo1 after mrOk.
 */
#include "incoming/register/U_Consulta_Divergencia_Baixar.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Consulta_Divergencia_Baixar")) {
    SetCaption(QStringLiteral("Informe uma Justificativa..."));
    SetClientWidth(420);
    SetClientHeight(160);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    Memo1->SetBounds(8, 44, 404, 108);
    Memo1->SetMaxLength(250);
    Memo1->SetScrollBars(ui::ssVertical);
}

void TF_Consulta_Divergencia_Baixar::B_OKClick(ui::Component&) {
    if (Memo1->Text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Justificativa inválida !"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (Memo1->CanFocus()) Memo1->SetFocus();
        // Abort leaves the handler by a silent exception, so the mrOk below is not reached and the
        // form stays open with the memo focused.
        rtl::Abort();
    }
    SetModalResult(ui::mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}
