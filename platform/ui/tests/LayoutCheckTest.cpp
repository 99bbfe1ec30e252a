#include <gtest/gtest-spi.h>

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui;
using ui::testing::LayoutViolations;
using ui::testing::UiTest;

// A small screen laid out cleanly: a panel with a label, an edit, a check box and two buttons side by
// side, and a page control with two pages.
class TF_Layout : public Form {
  public:
    TF_Layout() : Form(nullptr, "F_Layout") {
        SetBounds(0, 0, 420, 300);
        Painel = new Panel(this, "Painel", this);
        Painel->SetBounds(8, 8, 400, 120);
        Rotulo = new Label(this, "Rotulo", Painel);
        Rotulo->SetCaption("Cliente");
        Rotulo->SetLeft(8);
        Rotulo->SetTop(8);
        Nome = new Edit(this, "Nome", Painel);
        Nome->SetBounds(8, 30, 200, 21);
        Marca = new CheckBox(this, "Marca", Painel);
        Marca->SetCaption("Somente ativos");
        Marca->SetBounds(220, 30, 170, 21);
        B_Grava = new Button(this, "B_Grava", Painel);
        B_Grava->SetCaption("&Grava");
        B_Grava->SetBounds(8, 70, 90, 30);
        B_Sair = new Button(this, "B_Sair", Painel);
        B_Sair->SetCaption("&Sair");
        B_Sair->SetBounds(104, 70, 90, 30);
        Paginas = new PageControl(this, "Paginas", this);
        Paginas->SetBounds(8, 136, 400, 150);
        Pagina1 = new TabSheet(this, "Pagina1", Paginas);
        Pagina1->SetCaption("Dados");
        Pagina2 = new TabSheet(this, "Pagina2", Paginas);
        Pagina2->SetCaption("Endereço");
        // Two buttons at one place, one per page shown: only the active page's counts.
        Observacao1 = new Button(this, "Observacao1", Pagina1);
        Observacao1->SetCaption("Observações");
        Observacao1->SetBounds(8, 8, 110, 28);
        Observacao2 = new Button(this, "Observacao2", Pagina2);
        Observacao2->SetCaption("Observações");
        Observacao2->SetBounds(8, 8, 110, 28);
        Paginas->SetActivePage(Pagina1);
        // Laid out as the user sees it (a page control places its pages once shown).
        ShowForm();
    }
    Panel* Painel;
    Label* Rotulo;
    Edit* Nome;
    CheckBox* Marca;
    Button* B_Grava;
    Button* B_Sair;
    PageControl* Paginas;
    TabSheet* Pagina1;
    TabSheet* Pagina2;
    Button* Observacao1;
    Button* Observacao2;
};

TEST_F(UiTest, ACleanScreenPassesTheLayoutCheck) {
    TF_Layout f;
    EXPECT_EQ(LayoutViolations(f), QStringList());
    f.Paginas->SetActivePage(f.Pagina2);
    EXPECT_EQ(LayoutViolations(f), QStringList());
    // Rendering it runs the check too.
    ui::testing::ExpectCleanLayout(f);
}

// The faults a clerk sees: two buttons over each other, a control cut by its panel, a caption cut, and
// the rectangles to mend them by.
TEST_F(UiTest, TheLayoutCheckNamesOverlapsControlsOutsideTheirParentAndCutCaptions) {
    TF_Layout f;
    f.B_Sair->SetLeft(60);              // half under B_Grava
    f.Marca->SetBounds(300, 30, 170, 21);  // past the panel's right edge
    f.Rotulo->SetAutoSize(false);
    f.Rotulo->SetCaption("Cliente do pedido de venda");
    f.Rotulo->SetWidth(40);  // the caption runs out of the label
    const QStringList found = LayoutViolations(f);
    ASSERT_EQ(found.size(), 3) << found.join('\n').toStdString();
    EXPECT_EQ(found[0], "F_Layout: overlap: B_Grava (TButton) [8,70 90x30] and B_Sair (TButton) [60,70 90x30] in Painel");
    EXPECT_EQ(found[1], "F_Layout: caption cut: Rotulo (TLabel) [8,8 40x13] caption \"Cliente do pedido de venda\" "
                        "needs 152x13, has 40x13");
    EXPECT_EQ(found[2], "F_Layout: outside parent: Marca (TCheckBox) [300,30 170x21] not inside Painel [8,8 400x120] "
                        "(visible area [0,0 400x120])");

    // The test of a screen with faults fails, naming them (also while a run lists the faults of every screen).
    const QByteArray listing = qgetenv("CORVANA_LAYOUT_REPORT");
    qunsetenv("CORVANA_LAYOUT_REPORT");
    EXPECT_NONFATAL_FAILURE(ui::testing::ExpectCleanLayout(f), "B_Grava (TButton) [8,70 90x30] and B_Sair");
    if (!listing.isEmpty()) qputenv("CORVANA_LAYOUT_REPORT", listing);
}

TEST_F(UiTest, TheLayoutCheckSeesCutButtonsTitlesAndTabs) {
    TF_Layout f;
    f.B_Grava->SetCaption("Desfazer Faturamento");  // 90 wide: too narrow
    f.Paginas->SetWidth(60);                        // the tabs no longer fit
    f.Paginas->SetLeft(340);
    auto* grupo = new GroupBox(&f, "Grupo", &f);
    grupo->SetCaption("Nota Referenciada e Complemento");
    grupo->SetBounds(8, 136, 60, 40);
    const QString all = LayoutViolations(f).join('\n');
    EXPECT_TRUE(all.contains("caption cut: B_Grava (TButton) [8,70 90x30] caption \"Desfazer Faturamento\"")) << all.toStdString();
    EXPECT_TRUE(all.contains("caption cut: Grupo (TGroupBox) [8,136 60x40] title \"Nota Referenciada e Complemento\""))
        << all.toStdString();
    EXPECT_TRUE(all.contains("caption cut: Paginas (TPageControl) [340,136 60x150] tab")) << all.toStdString();
}

// Nine tabs on a narrow page control: the captions stay whole, the bar shows its scroll arrows, the
// arrows reach the last tab, and that is no cut caption; a bar too narrow for even one tab still is.
TEST_F(UiTest, TooManyTabsScrollByArrowsInsteadOfCuttingCaptions) {
    TF_Layout f;
    const char* titulos[] = {"Histórico Pagamento", "Distribuição Financeira", "Ocorrências", "Anexos",
                             "Histórico Aprovação", "Conversão", "Títulos de Adiantamento"};
    TabSheet* ultima = nullptr;
    for (const char* t : titulos) {
        ultima = new TabSheet(&f, QString(), f.Paginas);
        ultima->SetCaption(QString::fromUtf8(t));
    }
    ASSERT_EQ(f.Paginas->PageCount(), 9);
    QTabBar* bar = f.Paginas->Tabs()->tabBar();
    QToolButton* direita = bar->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    ASSERT_NE(direita, nullptr);
    EXPECT_TRUE(direita->isVisibleTo(bar));
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            << bar->tabText(i).toStdString();
    EXPECT_EQ(LayoutViolations(f), QStringList());

    // The arrows bring the last tab into view.
    const int antes = bar->tabRect(8).left();
    for (int i = 0; i < 9 && direita->isEnabled(); ++i) direita->click();
    EXPECT_LT(bar->tabRect(8).left(), antes);
    EXPECT_LE(bar->tabRect(8).right(), bar->width());
    ui::testing::ExpectCleanLayout(f);
    f.Paginas->SetActivePage(ultima);
    EXPECT_EQ(f.Paginas->ActivePage(), ultima);

    f.Paginas->SetWidth(60);
    EXPECT_TRUE(LayoutViolations(f).join('\n').contains("caption cut: Paginas (TPageControl) [8,136 60x150] tab"));
}

// Alternates at one place: both visible is a fault; one hidden, or a pair the screen allows, is not.
TEST_F(UiTest, AlternatesAtOnePlaceMayShowOnlyOneAtATime) {
    TF_Layout f;
    auto* outro = new Button(&f, "B_Grava2", f.Painel);
    outro->SetCaption("&Grava");
    outro->SetBounds(8, 70, 90, 30);
    EXPECT_EQ(LayoutViolations(f).size(), 1);
    outro->Hide();
    EXPECT_EQ(LayoutViolations(f), QStringList());
    outro->Show();
    f.AllowOverlap("B_Grava2", "B_Grava");
    EXPECT_EQ(LayoutViolations(f), QStringList());
}

// A radio group's items keep their captions whole inside the box.
TEST_F(UiTest, TheLayoutCheckSeesCutRadioGroupItems) {
    TF_Layout f;
    auto* g = new RadioGroup(&f, "Tipo", &f);
    g->SetCaption("Tipo");
    g->SetItems({"Entrada", "Saída de mercadorias por transferência"});
    g->SetBounds(220, 136, 120, 60);
    f.Paginas->SetWidth(200);
    const QString all = LayoutViolations(f).join('\n');
    EXPECT_TRUE(all.contains("caption cut: Tipo (TRadioGroup) [220,136 120x60] item \"Saída de mercadorias por transferência\""))
        << all.toStdString();
    EXPECT_FALSE(all.contains("\"Entrada\"")) << all.toStdString();
}

}  // namespace
