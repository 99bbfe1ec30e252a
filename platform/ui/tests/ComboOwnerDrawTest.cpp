// Owner-drawn combo lists: the screen's OnDrawItem colours each item of the drop-down list.

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui;

class ComboOwnerDraw : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        form = new Form(nullptr, "F_Combo");
        combo = new ComboBox(form, "comboModo", form);
        combo->SetStyle(csOwnerDrawFixed);
        combo->SetItems({"Normal", "FS-DA", "EPEC"});
        // The second item greyed, on white when selected.
        combo->OnDrawItem = [](CustomComboBox&, ComboDrawItemArgs& a) {
            if (a.Index != 1) return;
            a.Font.Color = clGray;
            if (a.Selected) a.Brush.Color = clWhite;
        };
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    // The background the list's delegate paints for an item.
    QColor Fundo(int index, bool selected) {
        QImage imagem(120, 20, QImage::Format_RGB32);
        imagem.fill(Qt::black);
        QPainter p(&imagem);
        QStyleOptionViewItem opcao;
        opcao.rect = QRect(0, 0, 120, 20);
        opcao.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        combo->Combo()->itemDelegate()->paint(&p, opcao, combo->Combo()->model()->index(index, 0));
        p.end();
        return imagem.pixelColor(1, 1);
    }
    Form* form = nullptr;
    ComboBox* combo = nullptr;
};

TEST_F(ComboOwnerDraw, TheHandlerColoursItsItemsAndTheOthersKeepTheListsColours) {
    struct Caso {
        int index;
        bool selected;
        TColor fonte, fundo;
    };
    const Caso casos[] = {{1, false, clGray, clWindow},
                          {1, true, clGray, clWhite},
                          {0, false, clWindowText, clWindow},
                          {2, true, clHighlightText, clHighlight}};
    for (const Caso& c : casos) {
        const ComboDrawItemArgs a = combo->DrawItem(c.index, c.selected);
        EXPECT_EQ(a.Text, combo->Items()[c.index]);
        EXPECT_EQ(a.Font.Color, c.fonte) << c.index << c.selected;
        EXPECT_EQ(a.Brush.Color, c.fundo) << c.index << c.selected;
        // The drop-down list paints what the handler chose.
        EXPECT_EQ(Fundo(c.index, c.selected), ToQColor(c.fundo)) << c.index << c.selected;
    }
}

TEST_F(ComboOwnerDraw, AnOwnerDrawnComboIsAListAndAPlainListIgnoresTheHandler) {
    EXPECT_FALSE(combo->Combo()->isEditable());
    EXPECT_EQ(combo->ItemIndex(), -1);
    form->Show();
    ASSERT_TRUE(ui::testing::UserSelectItem(*combo, 1));
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetStyle(csDropDownList);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->DrawItem(1, true).Brush.Color, clHighlight);
    EXPECT_EQ(combo->DrawItem(1, false).Font.Color, clWindowText);
    combo->SetStyle(csOwnerDrawFixed);
    EXPECT_EQ(combo->DrawItem(1, true).Brush.Color, clWhite);
    EXPECT_EQ(Fundo(1, true), ToQColor(clWhite));
}

}  // namespace
