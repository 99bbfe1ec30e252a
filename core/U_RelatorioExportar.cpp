/*
 * Builds a small save dialog on top of the consult form: the user picks a format and a path, and
 * the inherited search button, relabelled as the save button, starts the export. The caller sets
 * Q_Registro or ppRelatorio beforehand, because both start null and the dialog passes them on as
 * they are. The writing itself is done by a print form that the constructor creates with this
 * dialog as its owner.
 */
#include "core/U_RelatorioExportar.h"

#include "core/C_Print_Form5.h"

TF_RelatorioExportar::TF_RelatorioExportar(ui::Component* owner, const QString& name)
    : TF_Consult_Form5(owner, name) {
    SetCaption(QStringLiteral("Exportar"));
    SetClientWidth(460);
    SetClientHeight(150);
    B_Localiza->SetCaption(QStringLiteral("&Salvar"));
    B_Localiza->SetHint(QStringLiteral("Salvar"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    ToolBar1->Arrange();

    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Formato"));
    Label1->SetBounds(8, 52, 60, 16);
    cxComboFormaExportar = new ui::ComboBox(this, QStringLiteral("cxComboFormaExportar"), this);
    cxComboFormaExportar->SetStyle(ui::csDropDownList);
    cxComboFormaExportar->SetItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->SetBounds(8, 70, 120, 21);
    cxComboFormaExportar->SetTabOrder(0);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), this);
    Label2->SetCaption(QStringLiteral("Caminho"));
    Label2->SetBounds(140, 52, 60, 16);
    caminho = new ui::Edit(this, QStringLiteral("caminho"), this);
    caminho->SetBounds(140, 70, 280, 21);
    caminho->SetTabOrder(1);
    b_arquivo = new ui::SpeedButton(this, QStringLiteral("b_arquivo"), this);
    b_arquivo->SetCaption(QStringLiteral("..."));
    b_arquivo->SetBounds(424, 70, 24, 21);
    SaveDialog1 = new ui::SaveDialog(this, QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");

    b_arquivo->OnClick = [this](ui::Component& s) { b_arquivoClick(s); };
    F_Print_Form5 = CriaForm<TF_Print_Form5>(this);
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormShow(ui::Component& sender) {
    TF_Consult_Form5::FormShow(sender);
    // Each showing starts again at Excel, while a path typed earlier is left alone here.
    cxComboFormaExportar->SetItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(ui::Component&) {
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component& sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    const QString arquivo = caminho->Text();
    // Only the test is trimmed; the path goes to the export as typed.
    if (arquivo.trimmed().isEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        caminho->SetFocus();
        return;
    }
    // The branches compare the captions put into the combo by the constructor, so a renamed item
    // would match neither and nothing would be saved. For PDF, "vendas" becomes "vendas.pdf" and
    // "vendas.PDF" stays.
    if (cxComboFormaExportar->Text() == QLatin1String("PDF")) {
        // A path already naming a PDF file keeps its name.
        const QString pdf = arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                ? arquivo
                                : arquivo + QStringLiteral(".pdf");
        F_Print_Form5->exportar_pdf(ppRelatorio, pdf);
    } else if (cxComboFormaExportar->Text() == QLatin1String("Excel")) {
        // The spreadsheet is made from the dataset, not from the report, and no extension is added
        // to the path here.
        F_Print_Form5->exportar_excel2(Q_Registro, arquivo);
    }
}
