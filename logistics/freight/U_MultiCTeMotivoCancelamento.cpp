/*
 * Builds the dialog that collects the reason for a cancellation and closes with mrOk only when the
 * text is long enough. The text lives only in the memo: Motivo() reads it both for the length test
 * and for whoever opened the dialog.
 */
#include "logistics/freight/U_MultiCTeMotivoCancelamento.h"

#include "core/C_Global_Form.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_MultiCTeMotivoCancelamento")) {
    SetCaption(QStringLiteral("Motivo Cancelamento Carga MultiCTe"));
    SetClientWidth(460);
    SetClientHeight(200);
    B_Confirmar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                                 QStringLiteral("Fechar a tela"), ui::blGlyphTop);
    B_Confirmar->OnClick = [this](ui::Component& s) { B_ConfirmarClick(s); };
    lblMotivo = new ui::Label(this, QStringLiteral("lblMotivo"), this);
    lblMotivo->SetCaption(QStringLiteral("Motivo Cancelamento"));
    lblMotivo->SetBounds(8, 52, 200, 13);
    edtMotivo = new ui::Memo(this, QStringLiteral("edtMotivo"), this);
    edtMotivo->SetBounds(8, 68, 444, 120);
    Create();
}

void TF_MultiCTeMotivoCancelamento::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Clearing at every show keeps a reason typed earlier from being offered again when the same
    // dialog is reused.
    edtMotivo->Clear();
}

QString TF_MultiCTeMotivoCancelamento::Motivo() const {
    QString texto;
    // The cast lets this const method call Lines() on a non-const memo; the loop only reads.
    auto linhas = const_cast<ui::Memo*>(edtMotivo)->Lines();
    for (int i = 0; i < linhas.Count(); ++i) texto += linhas.Strings(i) + QStringLiteral("\r\n");
    return texto;
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(ui::Component&) {
    if (Motivo().size() < 20) {
        ui::MessageDlg(
            QStringLiteral("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."),
            ui::mtError, {ui::mbOK});
        // No modal result is set on this path, so the dialog stays open with the typed text.
        return;
    }
    SetModalResult(ui::mrOk);
}
