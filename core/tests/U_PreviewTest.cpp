// The shared report viewer: pages generated when the page edit first takes the focus, navigation by
// buttons, typed page and keys, zoom and status.

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_Preview.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Testing.h"

namespace {

using PreviewTest = ui::testing::UiTest;

// Ninety rows of 10 mm: four A4 pages.
struct RelatorioLongo {
    data::MemoryDataset M{QStringLiteral("M")};
    report::Report r{QStringLiteral("ppRelatorio")};
    RelatorioLongo() {
        M.FieldDefs().Add(QStringLiteral("LINHA"), data::ftString, 20);
        M.CreateDataSet();
        for (int i = 1; i <= 90; ++i) M.AppendRecord({QStringLiteral("Linha %1").arg(i)});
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
    bool mostrou = false;
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form&) {
        mostrou = true;
        EXPECT_EQ(f->Caption(), QStringLiteral("Visualização"));
        EXPECT_EQ(f->cbZoom->Text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(f->Viewer()->ZoomMode(), report::TZoomMode::PageWidth);
        // The page edit took the focus, so every page exists.
        EXPECT_TRUE(f->Executed);
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
        const int paginas = f->Viewer()->PageCount();
        EXPECT_GE(paginas, 3);
        EXPECT_EQ(f->NumEdit1->Text(), QStringLiteral("1"));
        EXPECT_TRUE(f->Viewer()->GetDocument().PageTexts(0).contains(QStringLiteral("Linha 1")));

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
        if (f->Viewer()->AtBottom()) {
            ui::testing::PressKey(*f->NumEdit1, Qt::Key_PageDown);
            EXPECT_EQ(f->Viewer()->CurrentPage(), 2);
            EXPECT_TRUE(f->Viewer()->AtTop());
            ui::testing::PressKey(*f->NumEdit1, Qt::Key_PageUp);
            EXPECT_EQ(f->Viewer()->CurrentPage(), 1);
        }

        ui::testing::UserSelectItem(*f->cbZoom, 7);  // "100%"
        EXPECT_EQ(f->Viewer()->ZoomMode(), report::TZoomMode::Percentage);
        EXPECT_NEAR(f->Viewer()->ZoomFactor(), 1.0, 0.01);
        ui::testing::UserSelectItem(*f->cbZoom, 1);  // "Página Inteira"
        EXPECT_EQ(f->Viewer()->ZoomMode(), report::TZoomMode::WholePage);
        EXPECT_FALSE(f->L_Status->Caption() == QStringLiteral("..."));
        EXPECT_TRUE(f->RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_Preview.png")));
        ui::testing::UserClick(*f->B_Sair);
        return ui::mrNone;
    });
    f->Execute(&rel.r);
    EXPECT_TRUE(mostrou);
    EXPECT_FALSE(f->Showing());
}
