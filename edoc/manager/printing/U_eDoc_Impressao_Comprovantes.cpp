/*
 * Builds a small modal dialog with two check boxes, both ticked at first, and turns its buttons
 * into a modal result and a preview flag. The print and preview buttons go through confirma, which
 * keeps the dialog open while neither box is ticked. Whoever shows the dialog reads the boxes and
 * vVisualiza once it has closed with mrOk.
 */
#include "edoc/manager/printing/U_eDoc_Impressao_Comprovantes.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(ui::Component* owner)
    : TF_Print_Form5(owner, QStringLiteral("F_eDoc_Impressao_Comprovantes")) {
    SetCaption(QStringLiteral("Impressão Comprovantes"));
    SetClientWidth(420);
    SetClientHeight(130);
    B_Exportar->SetVisible(false);
    B_Envia->SetVisible(false);
    B_Configura->SetVisible(false);
    // "Sair" follows "Imprime" and "Visualiza" on the narrow bar.
    ToolBar1->Arrange();
    cbxComprovanteEntrega = new ui::CheckBox(this, QStringLiteral("cbxComprovanteEntrega"), this);
    cbxComprovanteEntrega->SetCaption(QStringLiteral("Comprovante de Entrega"));
    cbxComprovanteEntrega->SetBounds(24, 64, 200, 17);
    cbxComprovanteEntrega->SetChecked(true);
    cbxRelacaoCanhotos = new ui::CheckBox(this, QStringLiteral("cbxRelacaoCanhotos"), this);
    cbxRelacaoCanhotos->SetCaption(QStringLiteral("Relação de Canhotos"));
    cbxRelacaoCanhotos->SetBounds(24, 90, 200, 17);
    cbxRelacaoCanhotos->SetChecked(true);
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    Create();
}

void TF_eDoc_Impressao_Comprovantes::FormShow(ui::Component& sender) {
    // Closed any other way than by its two buttons, the dialog answers Cancel.
    TF_Print_Form5::FormShow(sender);
    // Clears the choice left by an earlier showing, so a dialog shown again starts from the
    // printer.
    vVisualiza = false;
}

// With both boxes clear it warns and returns without a modal result, so the user can tick one and
// try again.
void TF_eDoc_Impressao_Comprovantes::confirma(bool visualiza) {
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        ui::MessageDlg(QStringLiteral("Não foi selecionado uma opção para impressão!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    // Stored before the modal result ends the dialog, so the flag read afterwards matches the
    // button pressed.
    vVisualiza = visualiza;
    SetModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(ui::Component&) {
    confirma(false);
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(ui::Component&) {
    confirma(true);
}

void TF_eDoc_Impressao_Comprovantes::B_SairClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}
