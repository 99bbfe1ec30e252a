/*
 * Shows a number proposed by the invoiced-notes list for the user to accept or change, and passes
 * the result back through that list's fields and the ok flag.
 */
#include "sales/notes/invoiced/U_Numero_Nota.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_Numero_Nota::TF_Numero_Nota(ui::Component* owner) : TFilter(owner, QStringLiteral("F_Numero_Nota")) {
    SetCaption(QStringLiteral("Formulário Inicial"));
    SetClientWidth(300);
    SetClientHeight(110);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Número do formulário Inicial:"));
    Label1->SetBounds(16, 56, 160, 16);
    CurrencyEdit1 = new ui::NumEdit(this, QStringLiteral("CurrencyEdit1"), this);
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->SetDisplayFormat(QStringLiteral("0"));
    CurrencyEdit1->SetBounds(180, 52, 100, 21);
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

// Clearing ok at each showing means that a window closed by neither button does not keep an
// earlier confirmation.
void TF_Numero_Nota::FormShow(ui::Component&) {
    if (F_Nota_Faturada) CurrencyEdit1->SetValue(F_Nota_Faturada->v_numero_aux);
    ok = false;
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
}

// The trimmed text is handed back, not a number, so an emptied field reaches the list as an empty
// string.
void TF_Numero_Nota::B_OKClick(ui::Component&) {
    Close();
    if (F_Nota_Faturada) F_Nota_Faturada->v_aux = CurrencyEdit1->Text().trimmed();
    ok = true;
}

void TF_Numero_Nota::B_CancelaClick(ui::Component&) {
    Close();
    if (F_Nota_Faturada) F_Nota_Faturada->v_aux = CurrencyEdit1->Text().trimmed();
    ok = false;
}
