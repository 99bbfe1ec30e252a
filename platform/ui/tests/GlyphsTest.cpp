// Glyphs of tool-bar and speed buttons: one table from captions to actions, one from actions to icons.
#include <QImage>
#include <QToolButton>

#include "platform/ui/Glyphs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui;
using ui::testing::UiTest;

TEST(Glyphs, TheSystemsCaptionsNameTheirActions) {
    const std::pair<const char*, ButtonAction> cases[] = {
        {"&Novo", ButtonAction::New},          {"&Grava", ButtonAction::Save},
        {"&Altera", ButtonAction::Edit},       {"&Exclui", ButtonAction::Delete},
        {"&Sair", ButtonAction::Exit},         {"&Salir", ButtonAction::Exit},
        {"&Localiza", ButtonAction::Search},   {"&Localizar", ButtonAction::Search},
        {"&Pesquisa", ButtonAction::Search},   {"&Filtro", ButtonAction::Filter},
        {"&Imprime", ButtonAction::Print},     {"&Visualiza", ButtonAction::Preview},
        {"Atualizar", ButtonAction::Refresh},  {"E&xportar", ButtonAction::Export},
        {"Exportar Excel", ButtonAction::Export}, {"&OK", ButtonAction::Ok},
        {"&Cancela", ButtonAction::Cancel},    {"&Detalhes", ButtonAction::Details},
        {"&Gráfico", ButtonAction::Chart},     {"Desfazer Faturamento", ButtonAction::Undo},
        {"&Envia", ButtonAction::Email},       {"&Configura", ButtonAction::Setup},
        {"&Transmitir", ButtonAction::Email},
        // Captions that name no action of the table keep their text alone.
        {"Observações", ButtonAction::None},   {"|<", ButtonAction::None},
        {"...", ButtonAction::None},           {"", ButtonAction::None},
    };
    for (const auto& [caption, action] : cases)
        EXPECT_EQ(ActionName(ActionOfCaption(QString::fromUtf8(caption))), ActionName(action)) << caption;
}

TEST(Glyphs, EveryActionHasAnIcon) {
    for (int a = int(ButtonAction::New); a <= int(ButtonAction::Setup); ++a) {
        const QIcon icon = ActionIcon(ButtonAction(a));
        ASSERT_FALSE(icon.isNull()) << ActionName(ButtonAction(a)).toStdString();
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << ActionName(ButtonAction(a)).toStdString();
    }
    EXPECT_TRUE(ActionIcon(ButtonAction::None).isNull());
}

// A tool-bar button keeps its caption and shows its action's glyph: above the caption where it is tall
// enough, beside it on the base forms' 26-pixel bars; the caption and the glyph fit the button.
TEST_F(UiTest, ToolBarButtonsShowTheGlyphOfTheirCaption) {
    Form f(nullptr, "F_Barra");
    f.SetBounds(0, 0, 400, 100);
    auto* bar = new ToolBar(&f, "ToolBar1", &f);
    bar->SetBounds(0, 0, 400, 60);
    bar->SetButtonWidth(70);
    bar->SetButtonHeight(26);
    SpeedButton* novo = bar->AddButton("B_Novo", "&Novo", "Cria um novo registro");
    SpeedButton* obs = bar->AddButton("B_Obs", "Obs.");
    bar->SetButtonHeight(40);
    SpeedButton* sair = bar->AddButton("B_Sair", "&Sair", "Fechar a tela");
    sair->SetLayout(blGlyphTop);
    novo->SetLayout(blGlyphTop);
    f.ShowForm();

    EXPECT_EQ(novo->Caption(), "&Novo");
    EXPECT_EQ(novo->Glyph(), ButtonAction::New);
    EXPECT_FALSE(novo->ToolButtonWidget()->icon().isNull());
    EXPECT_EQ(novo->ToolButtonWidget()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(sair->ToolButtonWidget()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(obs->Glyph(), ButtonAction::None);
    EXPECT_EQ(obs->ToolButtonWidget()->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // Made taller later, the button puts its glyph above the caption.
    novo->SetHeight(40);
    EXPECT_EQ(novo->ToolButtonWidget()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(ui::testing::LayoutViolations(f), QStringList());

    // The glyph is drawn: the button's picture has colours a caption alone in black would not.
    const QImage img = sair->Widget()->grab().toImage();
    bool coloured = false;
    for (int y = 0; y < img.height() && !coloured; ++y)
        for (int x = 0; x < img.width() && !coloured; ++x) {
            const QColor c = img.pixelColor(x, y);
            coloured = std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40;
        }
    EXPECT_TRUE(coloured);
}

// A bar button the screen renames after creating it shows the glyph of its new caption, and the bar
// makes room for it; a glyph the screen fixed itself stays whatever the caption becomes.
TEST_F(UiTest, ARenamedBarButtonShowsTheGlyphOfItsNewCaption) {
    Form f(nullptr, "F_Barra");
    f.SetBounds(0, 0, 400, 60);
    auto* bar = new ToolBar(&f, "ToolBar1", &f);
    bar->SetBounds(0, 0, 400, 30);
    SpeedButton* sair = bar->AddButton("B_Sair", "&Sair");
    SpeedButton* grava = bar->AddButton("B_Grava", "&Grava");
    SpeedButton* fixo = bar->AddButton("B_Fixo", "Obs.");
    fixo->SetGlyph(ButtonAction::Print);
    f.ShowForm();
    const QIcon gravaIcon = grava->ToolButtonWidget()->icon();
    ASSERT_EQ(grava->Glyph(), ButtonAction::Save);

    const struct {
        const char* caption;
        ButtonAction glyph;
        Qt::ToolButtonStyle style;
    } renames[] = {
        {"&Transmitir", ButtonAction::Email, Qt::ToolButtonTextBesideIcon},
        {"Observações", ButtonAction::None, Qt::ToolButtonTextOnly},
        {"&Grava", ButtonAction::Save, Qt::ToolButtonTextBesideIcon},
    };
    for (const auto& r : renames) {
        SCOPED_TRACE(r.caption);
        grava->SetCaption(QString::fromUtf8(r.caption));
        EXPECT_EQ(grava->Caption(), QString::fromUtf8(r.caption));
        EXPECT_EQ(ActionName(grava->Glyph()), ActionName(r.glyph));
        EXPECT_EQ(grava->ToolButtonWidget()->icon().isNull(), r.glyph == ButtonAction::None);
        EXPECT_EQ(grava->ToolButtonWidget()->toolButtonStyle(), r.style);
        // Neighbours stay clear of the renamed button and every caption fits.
        EXPECT_EQ(grava->Left(), sair->Left() + sair->Width());
        EXPECT_EQ(fixo->Left(), grava->Left() + grava->Width());
        EXPECT_EQ(ui::testing::LayoutViolations(f), QStringList());
    }
    // "&Transmitir" beside its glyph needs more than the bar's 70 pixels: the button grew for it.
    grava->SetCaption("&Transmitir");
    EXPECT_GT(grava->Width(), 70);
    EXPECT_GE(grava->Width(), grava->FitWidth());
    // Back to its first caption, the button shows its first glyph again.
    grava->SetCaption("&Grava");
    EXPECT_TRUE(grava->ToolButtonWidget()->icon().pixmap(16, 16).toImage() == gravaIcon.pixmap(16, 16).toImage());

    fixo->SetCaption("&Sair");
    EXPECT_EQ(fixo->Glyph(), ButtonAction::Print);
    EXPECT_FALSE(fixo->GlyphFollowsCaption());

    // A button the screen places on the bar by hand takes its caption and then its place; the bar's
    // own buttons stay where they are.
    const int gravaLeft = grava->Left(), fixoLeft = fixo->Left();
    auto* mao = new SpeedButton(&f, "B_Mao", bar);
    mao->SetCaption("&Resolver");
    mao->SetBounds(300, 4, 90, 25);
    EXPECT_EQ(mao->Left(), 300);
    EXPECT_EQ(grava->Left(), gravaLeft);
    EXPECT_EQ(fixo->Left(), fixoLeft);
    EXPECT_EQ(sair->Left(), 0);
}

// A bar whose buttons at the bar's button width do not fit lines them up at their captions' widths, so
// that none runs past the bar's end; a row that fits keeps the bar's button width.
TEST_F(UiTest, ABarWithMoreButtonsThanFitTakesTheirCaptionsWidths) {
    const struct {
        int barWidth;
        bool tight;
    } cases[] = {{400, false}, {300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barWidth);
        Form f(nullptr, "F_Barra");
        f.SetBounds(0, 0, c.barWidth, 60);
        auto* bar = new ToolBar(&f, "ToolBar1", &f);
        bar->SetBounds(0, 0, c.barWidth, 30);
        std::vector<SpeedButton*> buttons;
        for (const char* caption : {"&Sair", "&Boleto", "&Frete", "&Duplicata", "&Nota"})
            buttons.push_back(bar->AddButton(QStringLiteral("B%1").arg(buttons.size()), caption));
        bar->Arrange();
        f.ShowForm();
        int x = 0;
        for (SpeedButton* b : buttons) {
            EXPECT_EQ(b->Left(), x) << b->Name().toStdString();
            if (c.tight)
                EXPECT_LT(b->Width(), 70) << b->Name().toStdString();
            else
                EXPECT_EQ(b->Width(), 70) << b->Name().toStdString();
            x += b->Width();
        }
        EXPECT_LE(x, c.barWidth);
        EXPECT_EQ(ui::testing::LayoutViolations(f), QStringList());
    }
}

// A screen that makes its window narrower than the base form's bar row: the bar lines its buttons up
// again, none left past its end.
TEST_F(UiTest, ABarMadeNarrowerLinesItsButtonsUpAgain) {
    Form f(nullptr, "F_Barra");
    f.SetBounds(0, 0, 640, 60);
    auto* bar = new ToolBar(&f, "ToolBar1", &f);
    bar->SetAlign(alTop);
    bar->SetHeight(30);
    for (const char* caption : {"&Visualiza", "&Imprime", "E&xportar", "&Envia", "&Configura", "&Sair"})
        bar->AddButton(QString::fromLatin1(caption).remove('&'), caption);
    bar->Arrange();
    f.SetWidth(400);
    f.ShowForm();
    ASSERT_EQ(bar->Width(), 400);
    for (Control* b : bar->Controls()) EXPECT_LE(b->Left() + b->Width(), 400) << b->Name().toStdString();
    EXPECT_EQ(ui::testing::LayoutViolations(f), QStringList());
}

}  // namespace

// The width a bar button needs follows its caption and its font, however often the bar is arranged
// (some lists arrange their bar on every scroll).
TEST_F(UiTest, ABarButtonsFitWidthFollowsItsCaptionAndFont) {
    Form f(nullptr, "F_Barra");
    SpeedButton* b = (new ToolBar(&f, "ToolBar1", &f))->AddButton("B_Nota", "&Nota");
    f.ShowForm();
    const int curta = b->FitWidth();
    EXPECT_EQ(b->FitWidth(), curta);
    b->SetCaption("&Nota Fiscal");
    const int longa = b->FitWidth();
    EXPECT_GT(longa, curta);
    ui::Font grande = b->Font();
    grande.Size = 16;
    b->SetFont(grande);
    EXPECT_GT(b->FitWidth(), longa);
    b->SetCaption("&Nota");
    EXPECT_GT(b->FitWidth(), curta);
}
