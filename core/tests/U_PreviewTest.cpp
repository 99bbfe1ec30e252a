// The shared report viewer: pages generated when the page edit first takes the focus, navigation by
// buttons, typed page and keys, zoom and status.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "core/C_Global_Form.h"
#include "core/C_Print_Form5.h"
#include "core/U_Preview.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Testing.h"

namespace {

using PreviewTest = ui::testing::UiTest;

// Ninety rows of 10 mm: four A4 pages.
struct RelatorioLongo {
    // The dataset is declared before the report that reads it through its pipeline, so destruction
    // runs the other way and the report goes while its data still exists.
    data::MemoryDataset M{QStringLiteral("M")};
    report::Report r{QStringLiteral("ppRelatorio")};
    RelatorioLongo() {
        M.FieldDefs().Add(QStringLiteral("LINHA"), data::ftString, 20);
        M.CreateDataSet();
        // The row numbers let a check tell one page from another: the first row belongs to the
        // first page and row 90 to the last.
        for (int i = 1; i <= 90; ++i) M.AppendRecord({QStringLiteral("Linha %1").arg(i)});
        // This height decides the page count: 90 rows of 10 mm make 900 mm, and with 297 mm of
        // upright A4 paper that is more than three pages even without margins.
        r.Detail.Height = 10;
        r.Detail.Add<report::DBText>(QStringLiteral("Linha"), QStringLiteral("LINHA"), 0.0, 0.0, 60.0, 6.0);
        r.SetDataPipeline(report::PipelineDe(M));
    }
};

}  // namespace

TEST_F(PreviewTest, ShowsTheReportsPagesAndNavigates) {
    RelatorioLongo rel;
    std::unique_ptr<TF_Preview> f(new TF_Preview());
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("..."));
    // The checks live inside the modal handler, so a preview that did not open would run none of
    // them and still pass. This flag catches that case.
    bool mostrou = false;
    // The handler must be in place before Execute is called, because it runs while that call is
    // showing the form.
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form&) {
        mostrou = true;
        EXPECT_EQ(f->Caption(), QStringLiteral("Visualização"));
        EXPECT_EQ(f->cbZoom->Text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(f->Viewer()->ZoomMode(), report::TZoomMode::PageWidth);
        // The page edit took the focus, so every page exists.
        EXPECT_TRUE(f->Executed);
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
        // Kept in a variable so that the checks on the last page follow the real count, which
        // depends on the page layout, instead of a fixed number.
        const int paginas = f->Viewer()->PageCount();
        EXPECT_GE(paginas, 3);
        EXPECT_EQ(f->NumEdit1->Text(), QStringLiteral("1"));
        EXPECT_TRUE(f->Viewer()->GetDocument().PageTexts(0).contains(QStringLiteral("Linha 1")));

        // The clicks walk the pages in the order 1, 2, last, last but one, 1, so each button
        // starts from a page where its effect can be seen.
        ui::testing::UserClick(*f->B_Proxima);
        EXPECT_EQ(f->NumEdit1->Text(), QStringLiteral("2"));
        ui::testing::UserClick(*f->B_Ultima);
        EXPECT_EQ(f->NumEdit1->Text(), QString::number(paginas));
        ui::testing::UserClick(*f->B_Anterior);
        EXPECT_EQ(f->Viewer()->CurrentPage(), paginas - 1);
        ui::testing::UserClick(*f->B_Primeira);
        EXPECT_EQ(f->Viewer()->CurrentPage(), 1);

        // A typed page, then Enter; a page that does not exist leaves the page as it was.
        f->NumEdit1->SetText(QStringLiteral("3"));
        ui::testing::PressKey(*f->NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f->Viewer()->CurrentPage(), 3);
        // 99 lies beyond the last page. Besides keeping page 3 in view, the edit must drop the
        // typed text and show 3 again.
        f->NumEdit1->SetText(QStringLiteral("99"));
        ui::testing::PressKey(*f->NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f->Viewer()->CurrentPage(), 3);
        EXPECT_EQ(f->NumEdit1->Text(), QStringLiteral("3"));

        // Ctrl+Home and Ctrl+End: first and last page.
        ui::testing::PressKey(*f->NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f->Viewer()->CurrentPage(), paginas);
        ui::testing::PressKey(*f->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(f->Viewer()->CurrentPage(), 1);
        // Page Down at the bottom of a page goes to the next one, shown from its top.
        f->Viewer()->ScrollToBottom();
        // Page Down turns the page only from the bottom edge, so the check runs only if the scroll
        // really ended there. Page Up then works the same way from the top of page 2.
        if (f->Viewer()->AtBottom()) {
            ui::testing::PressKey(*f->NumEdit1, Qt::Key_PageDown);
            EXPECT_EQ(f->Viewer()->CurrentPage(), 2);
            EXPECT_TRUE(f->Viewer()->AtTop());
            ui::testing::PressKey(*f->NumEdit1, Qt::Key_PageUp);
            EXPECT_EQ(f->Viewer()->CurrentPage(), 1);
        }

        // The choice is made by item position, so a new or moved item in cbZoom changes what 7 and
        // 1 select here.
        ui::testing::UserSelectItem(*f->cbZoom, 7);  // "100%"
        EXPECT_EQ(f->Viewer()->ZoomMode(), report::TZoomMode::Percentage);
        EXPECT_NEAR(f->Viewer()->ZoomFactor(), 1.0, 0.01);
        ui::testing::UserSelectItem(*f->cbZoom, 1);  // "Página Inteira"
        EXPECT_EQ(f->Viewer()->ZoomMode(), report::TZoomMode::WholePage);
        EXPECT_FALSE(f->L_Status->Caption() == QStringLiteral("..."));
        EXPECT_TRUE(f->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Preview.png")));
        ui::testing::UserClick(*f->B_Sair);
        // The handler gives no modal result of its own. The click on B_Sair is what ends the form,
        // and the check on Showing after Execute confirms it.
        return ui::mrNone;
    });
    f->Execute(&rel.r);
    EXPECT_TRUE(mostrou);
    EXPECT_FALSE(f->Showing());
}

namespace {
// Returns the text of a PDF by running pdftotext, where "-" sends the result to standard output.
// The tool must be on the path; if it cannot start, the text is empty and the checks on it fail.
QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A report screen whose preview button shows the report through the shared viewer.
class TelaComPreview : public TF_Print_Form5 {
  public:
    TelaComPreview() {
        // The click hands over the screen's own report, so the screen has to stay alive while the
        // preview is open.
        B_Visualiza->OnClick = [this](ui::Component& s) { Preview(&s, &rel.r); };
    }
    RelatorioLongo rel;
};
}  // namespace

TEST_F(PreviewTest, PrintingFromThePreviewWritesEveryPage) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    textprint::DefinePastaSaida(pasta.path());
    std::unique_ptr<TelaComPreview> tela(CriaForm<TelaComPreview>());
    tela->ShowForm();
    int paginas = 0;
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        // The count is copied out here because the preview no longer exists when the checks below
        // run.
        paginas = p.Viewer()->PageCount();
        ui::testing::UserClick(*p.B_Imprime);
        return ui::mrOk;
    });
    ui::testing::UserClick(*tela->B_Visualiza);
    // The output folder is a global setting. It is reset before the checks because a failed ASSERT
    // leaves the test at once and would pass the folder on to later tests.
    textprint::DefinePastaSaida(QString());
    EXPECT_GE(paginas, 3);
    // The viewer was released with the preview.
    EXPECT_TRUE(tela->findChildren<TF_Preview*>().isEmpty());
    EXPECT_FALSE(tela->BotaoClicado);

    const QStringList pdfs = QDir(pasta.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // An ASSERT, because the next line takes the first name of the list and an empty list has
    // none.
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = TextoDoPdf(pasta.filePath(pdfs.first()));
    // The line break matters: "Linha 1" alone would also match "Linha 10" to "Linha 19".
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha 1\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha 90")));
    // pdftotext ends each page with a form feed, so a four-page PDF must give four of them.
    EXPECT_EQ(texto.count(QLatin1Char('\f')), paginas);
}
