/*
 * Asks for the number of the paper form and lets OK go through only when it equals v_numero_nota.
 * The caller has to fill that field before showing the dialog; the inherited OK handler runs just
 * after a match.
 */
#include "edoc/manager/printing/U_eDocValidaNumeroNota.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(ui::Component* owner)
    : TFilter5(owner, QStringLiteral("F_eDocValidaNumeroNota")) {
    SetCaption(QStringLiteral("Formulário de Confirmação"));
    SetClientWidth(300);
    SetClientHeight(120);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("Informe o Número da Nota"));
    GroupBox1->SetBounds(8, 45, 284, 65);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), GroupBox1);
    Label1->SetCaption(QStringLiteral("Número"));
    Label1->SetBounds(12, 28, 50, 15);
    edtNumero = new ui::Edit(this, QStringLiteral("edtNumero"), GroupBox1);
    edtNumero->SetBounds(70, 24, 120, 21);
    SetActiveControl(edtNumero);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(ui::Component& sender) {
    SetActiveControl(nullptr);
    const QString digitado = edtNumero->Text().trimmed();
    if (digitado.isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar o número da Nota!"), ui::mtError, {ui::mbOK});
        edtNumero->SetFocus();
        return;
    }
    // The numbers are compared as numbers: "00011" is note 11.
    bool ok = false, okEsperado = false;
    const qlonglong numero = digitado.toLongLong(&ok);
    const qlonglong esperado = v_numero_nota.trimmed().toLongLong(&okEsperado);
    // toLongLong reports failure for text such as "12A" and for numbers beyond 64 bits, and a
    // failed reading counts as a mismatch. The expected number is tested in the same way: an empty
    // v_numero_nota reads as 0 and would otherwise match a typed 0.
    if (!ok || !okEsperado || numero != esperado) {
        ui::MessageDlg(
            QStringLiteral("O Número de Documento informado (") + edtNumero->Text() +
                QStringLiteral(") não corresponde com a Sequencia correta de Numeração das Notas (") +
                v_numero_nota + QStringLiteral("). Por favor, verifique!"),
            ui::mtError, {ui::mbOK});
        edtNumero->SetFocus();
        return;
    }
    TFilter5::SpeedButton2Click(sender);
}
