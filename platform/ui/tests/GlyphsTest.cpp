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

}  // namespace
