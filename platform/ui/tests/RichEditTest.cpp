// The rich text edit: lines written in the selection's colour and style, read back line by line.

#include <gtest/gtest.h>

#include <QTextEdit>

#include "platform/ui/Form.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui;

// Builds a RichEdit on a bare Form and writes to it through Linha, which puts each line at the end
// in a given colour and style. The tests then read back the lines, their attributes and the joined
// text. Form and edit are members, so each test starts from a fresh, empty edit.
class RichEditTest : public ui::testing::UiTest {
  protected:
    Form form{nullptr, QStringLiteral("F_Rich")};
    RichEdit* edit = new RichEdit(&form, QStringLiteral("redt"), &form);
    // SelAttributes belong to the selection, so the caret goes to the end before they are set and
    // the line is added after both. Earlier lines then keep the look they were written with.
    void Linha(const QString& texto, TColor cor, FontStyles estilo = 0) {
        edit->SetSelStart(edit->GetTextLen());
        edit->SelAttributes.Color = cor;
        edit->SelAttributes.Style = estilo;
        edit->Lines().Add(texto);
    }
};

}  // namespace

TEST_F(RichEditTest, EachLineKeepsTheColourAndStyleItWasWrittenIn) {
    EXPECT_EQ(edit->Lines().Count(), 0);
    Linha("+---+", clBlack);
    Linha("| verde |", clGreen);
    Linha("| vermelho |", clRed, fsBold);
    Linha("", clRed);
    Linha("+---+", clBlack);

    EXPECT_EQ(edit->LineList(), (QStringList{"+---+", "| verde |", "| vermelho |", "", "+---+"}));
    EXPECT_EQ(edit->Lines()[1], "| verde |");
    EXPECT_EQ(edit->LineAttributes(0), (TTextAttributes{clBlack, 0}));
    EXPECT_EQ(edit->LineAttributes(1), (TTextAttributes{clGreen, 0}));
    EXPECT_EQ(edit->LineAttributes(2), (TTextAttributes{clRed, fsBold}));
    EXPECT_EQ(edit->LineAttributes(4), (TTextAttributes{clBlack, 0}));
    // Lines are joined by a single break with none at the end, so the empty fourth line shows as
    // two breaks in a row.
    EXPECT_EQ(edit->Text(), "+---+\n| verde |\n| vermelho |\n\n+---+");
    EXPECT_EQ(edit->SelStart(), edit->GetTextLen());
}

TEST_F(RichEditTest, ClearAndSetTextStartOver) {
    Linha("um", clRed);
    edit->Clear();
    EXPECT_EQ(edit->Lines().Count(), 0);
    EXPECT_EQ(edit->GetTextLen(), 0);
    edit->SelAttributes = {clGreen, 0};
    // The \r\n pair counts as one break, giving two lines and not three, and the new text takes
    // the attributes set just before.
    edit->SetText("a\r\nb");
    EXPECT_EQ(edit->LineList(), (QStringList{"a", "b"}));
    EXPECT_EQ(edit->LineAttributes(1).Color, clGreen);
    edit->SetReadOnly(true);
    EXPECT_TRUE(edit->TextEdit()->isReadOnly());
}
