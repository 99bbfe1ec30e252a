// An edit's typing limit: what the user types or pastes stops at MaxLength, as the classic edit control
// does, while text put in by code (a picked file, a remembered folder, a bound field) is never cut.

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;
using namespace ui::testing;

class EditMaxLength : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        form = new Form(nullptr, "F_Limite");
        edit = new Edit(form, "Edit1", form);
        edit->SetMaxLength(5);
        edit->OnChange = [this](Component&) { ++changes; };
        form->ShowForm();
    }
    void TearDown() override {
        form->Free();
        QGuiApplication::clipboard()->clear();
        UiTest::TearDown();
    }
    // The user clicks into the edit and goes to the end of its text.
    void ToTheEnd() {
        UserFocus(*edit);
        PressKey(*edit, Qt::Key_End);
    }
    Form* form = nullptr;
    Edit* edit = nullptr;
    int changes = 0;
};

TEST_F(EditMaxLength, TextSetByCodeIsKeptWhole) {
    const QString caminho = QStringLiteral("/home/faturamento/xml/conhecimentos/2024/marco/35240377888999000155570010000007771000000017.xml");
    edit->SetText(caminho);
    EXPECT_EQ(edit->Text(), caminho);
    // A limit set below the text already there does not cut it either.
    edit->SetMaxLength(3);
    EXPECT_EQ(edit->Text(), caminho);
}

struct TypingCase {
    const char* name;
    const char* before;  // set by code
    // What the user does after going to the end of the text: keys typed, or a text pasted with Ctrl+V.
    const char* typed;
    const char* pasted;
    int selectLeft;  // characters selected with Shift+Left before typing or pasting
    const char* after;
    int changes;  // OnChange runs for what the user did
};

TEST_F(EditMaxLength, TypingAndPastingStopAtTheLimit) {
    const TypingCase cases[] = {
        {"typed past the limit", "", "ABCDEFG", nullptr, 0, "ABCDE", 5},
        {"pasted past the limit", "ABC", nullptr, "12345", 0, "ABC12", 1},
        {"a selection replaced by a paste", "ABCDE", nullptr, "123", 2, "ABC12", 1},
        {"typing into a full edit", "ABCDE", "X", nullptr, 0, "ABCDE", 0},
        {"typing into a longer text from code", "ABCDEFGH", "X", nullptr, 0, "ABCDEFGH", 0},
        {"pasting into a longer text from code", "ABCDEFGH", nullptr, "12", 0, "ABCDEFGH", 0},
        // The limit counts what stays once the selection is gone: 6 of 8 stay, no room for more.
        {"a selection of a longer text replaced", "ABCDEFGH", nullptr, "12", 2, "ABCDEF", 1},
        {"within the limit", "AB", "CD", nullptr, 0, "ABCD", 2},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(QString::fromLatin1(c.before));
        changes = 0;
        ToTheEnd();
        for (int i = 0; i < c.selectLeft; ++i) PressKey(*edit, Qt::Key_Left, Qt::ShiftModifier);
        if (c.typed) UserType(*edit, QString::fromLatin1(c.typed));
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            PressKey(*edit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.after));
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(EditMaxLength, ALongerTextFromCodeCanBeShortenedAndThenTypedIntoUpToTheLimit) {
    edit->SetText(QStringLiteral("ABCDEFGH"));
    ToTheEnd();
    for (int i = 0; i < 4; ++i) PressKey(*edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), QStringLiteral("ABCD"));
    UserType(*edit, QStringLiteral("XYZ"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ABCDX"));
}

TEST_F(EditMaxLength, WithoutALimitNothingIsCut) {
    edit->SetMaxLength(0);
    const QString longo(40000, QLatin1Char('A'));
    edit->SetText(longo);
    EXPECT_EQ(edit->Text().size(), 40000);
    ToTheEnd();
    UserType(*edit, QStringLiteral("B"));
    EXPECT_EQ(edit->Text(), longo + QStringLiteral("B"));
}

}  // namespace
