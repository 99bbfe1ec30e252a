/*
 * Builds a window that edits a report layout as text and moves that text between the memo, the
 * opener's report, a preview and a file. ExibeTemplate turns the report into text, and
 * AplicaTemplate parses the text back into the same report object. Preview and file export both
 * start from the memo's current text, so they include edits not yet applied to the report. The
 * opener takes part through two optional callbacks, one run before a preview and one when the
 * window is asked to close.
 */
#include "edoc/manager/printing/U_GeradorRelatorios.h"

#include <QFile>

#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_GeradorRelatorios::TF_GeradorRelatorios(ui::Component* owner, report::Report& relatorio,
                                           std::map<QString, report::Pipeline*> pipelines,
                                           std::vector<std::pair<QString, QStringList>> campos)
    : ui::Form(owner, QStringLiteral("ppDesigner")), relatorio_(relatorio), pipelines_(std::move(pipelines)) {
    SetCaption(QStringLiteral("Gerador de Relatórios"));
    SetPosition(ui::poScreenCenter);
    SetWindowState(ui::wsMaximized);
    SetClientWidth(900);
    SetClientHeight(600);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alLeft);
    Panel1->SetWidth(280);
    Panel1->SetCaption(QString());
    lblCampos = new ui::Label(this, QStringLiteral("lblCampos"), Panel1);
    lblCampos->SetCaption(QStringLiteral("Campos"));
    lblCampos->SetBounds(8, 6, 200, 15);
    ListaCampos = new ui::ListBox(this, QStringLiteral("ListaCampos"), Panel1);
    ListaCampos->SetBounds(8, 24, 264, 460);
    QStringList itens;
    // Each entry joins pipeline and field with a dot: a pair "A" with fields "x" and "y" gives
    // "A.x" and "A.y".
    for (const auto& [pipeline, nomes] : campos)
        for (const QString& n : nomes) itens << pipeline + QLatin1Char('.') + n;
    ListaCampos->SetItems(itens);
    lblNota = new ui::Label(this, QStringLiteral("lblNota"), Panel1);
    lblNota->SetCaption(QStringLiteral("Nota para visualizar"));
    lblNota->SetBounds(8, 492, 140, 15);
    edtNota = new ui::Edit(this, QStringLiteral("edtNota"), Panel1);
    edtNota->SetBounds(150, 488, 122, 21);
    btnVisualizar = new ui::Button(this, QStringLiteral("btnVisualizar"), Panel1);
    btnVisualizar->SetCaption(QStringLiteral("&Visualizar"));
    btnVisualizar->SetBounds(8, 516, 128, 25);
    btnSalvarArquivo = new ui::Button(this, QStringLiteral("btnSalvarArquivo"), Panel1);
    btnSalvarArquivo->SetCaption(QStringLiteral("Salvar em &Arquivo"));
    btnSalvarArquivo->SetBounds(144, 516, 128, 25);
    btnFechar = new ui::Button(this, QStringLiteral("btnFechar"), Panel1);
    btnFechar->SetCaption(QStringLiteral("&Fechar"));
    btnFechar->SetBounds(8, 548, 264, 25);

    MemoTemplate = new ui::Memo(this, QStringLiteral("MemoTemplate"), this);
    MemoTemplate->SetAlign(ui::alClient);
    // Only changes made outside ExibeTemplate count as edits; exibindo_ is true while that method
    // fills the memo.
    MemoTemplate->OnChange = [this](ui::Component&) {
        if (!exibindo_) modificado_ = true;
    };

    btnVisualizar->OnClick = [this](ui::Component& s) { btnVisualizarClick(s); };
    btnSalvarArquivo->OnClick = [this](ui::Component& s) { btnSalvarArquivoClick(s); };
    btnFechar->OnClick = [this](ui::Component&) { Close(); };
    // With no handler set, canClose keeps the value it arrived with.
    OnCloseQuery = [this](ui::Component&, bool& canClose) {
        if (OnDesignerClose) OnDesignerClose(canClose);
    };
    // Must come after MemoTemplate is created, because it writes into it.
    ExibeTemplate();
}

void TF_GeradorRelatorios::ExibeTemplate() {
    exibindo_ = true;
    MemoTemplate->SetText(report::SalvaTemplate(relatorio_));
    exibindo_ = false;
    modificado_ = false;
}

// Parses straight into the opener's report, unlike the preview. modificado_ is left as it was, so
// clearing it after a successful apply is up to the caller.
bool TF_GeradorRelatorios::AplicaTemplate() {
    try {
        report::CarregaTemplate(relatorio_, MemoTemplate->Text(), pipelines_);
        return true;
    } catch (const std::exception& e) {
        ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtError, {ui::mbOK});
        return false;
    }
}

void TF_GeradorRelatorios::btnVisualizarClick(ui::Component&) {
    // The text is tried on a copy, so a preview changes nothing that would be saved.
    report::Report previa(relatorio_.Name);
    try {
        report::CarregaTemplate(previa, MemoTemplate->Text(), pipelines_);
    } catch (const std::exception& e) {
        ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtError, {ui::mbOK});
        return;
    }
    if (OnPreparaVisualizacao) OnPreparaVisualizacao(edtNota->Text().trimmed().toDouble());
    TF_Preview preview(this);
    preview.Execute(&previa);
}

void TF_GeradorRelatorios::btnSalvarArquivoClick(ui::Component&) {
    ui::SaveDialog dialogo(this, QStringLiteral("SaveDialog1"));
    dialogo.FileName = relatorio_.Name + QStringLiteral(".txt");
    dialogo.Filter = QStringLiteral("Modelos (*.txt)|*.txt");
    if (!dialogo.Execute()) return;
    QFile f(dialogo.FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + dialogo.FileName);
    // Writes the memo's text as UTF-8, replacing any previous content; relatorio_ is not touched.
    f.write(MemoTemplate->Text().toUtf8());
}
