#include <QLineEdit>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Testing.h"

// Test messages show texts as texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using ui::testing::UiTest;

// Text assigned from code: what the edit shows and what Text gives back.
struct AssignCase {
    const char* mask;
    const char* text;
    const char* editText;
    const char* result;
};

void PrintTo(const AssignCase& c, std::ostream* os) {
    *os << c.mask << " <- \"" << c.text << '"';
}

class MaskAssign : public ::testing::TestWithParam<AssignCase> {};

TEST_P(MaskAssign, EditTextAndText) {
    const AssignCase& c = GetParam();
    ui::Form form;
    auto* edit = new ui::MaskEdit(&form, "MaskEdit1", &form);
    edit->SetEditMask(QString::fromUtf8(c.mask));
    edit->SetText(QString::fromUtf8(c.text));
    EXPECT_EQ(edit->EditText(), QString::fromUtf8(c.editText));
    EXPECT_EQ(edit->Text(), QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskAssign,
    ::testing::Values(
        // Literals saved (the default): they are part of Text, blanks come back as spaces.
        AssignCase{"0000000 0", "1234567 8", "1234567 8", "1234567 8"},
        AssignCase{"0000000 0", "12345678", "1234567 8", "1234567 8"},
        AssignCase{"0000000 0", "", "_______ _", "         "},
        // Literals not saved: Text holds only the typed characters.
        AssignCase{"aaa 9a99;0;_", "ABC1D23", "ABC 1D23", "ABC1D23"},
        AssignCase{"aaa 9a99;0;_", "AB", "AB_ ____", "AB"},
        AssignCase{"999.999.999-99;0;_", "12345678901", "123.456.789-01", "12345678901"},
        AssignCase{"99.999.999/9999-99;0;_", "", "__.___.___/____-__", ""},
        // Case conversion and escaped literals.
        AssignCase{">lll 9a99;0;_", "abc1d23", "ABC 1D23", "ABC1D23"},
        AssignCase{"\\A000;1;_", "A123", "A123", "A123"},
        // The date edit's mask: blank shown as a space.
        AssignCase{"!99/99/9999;1; ", "", "  /  /    ", "  /  /    "},
        AssignCase{"!99/99/9999;1; ", "31/12/2026", "31/12/2026", "31/12/2026"},
        // A character the position does not take is left blank.
        AssignCase{"000;0;_", "1x3", "1_3", "1 3"}));

TEST(EditMask, QtMaskKeepsRequiredAndOptionalMeaning) {
    // The classic '0' is a required digit and '9' an optional one; Qt has them the other way round.
    EXPECT_EQ(ui::EditMask("0000000 0").QtInputMask(), "9999999 9;_");
    EXPECT_EQ(ui::EditMask("aaa 9a99;0;_").QtInputMask(), "nnn 0n00;_");
    EXPECT_EQ(ui::EditMask(">LL\\A").QtInputMask(), ">AA\\A;_");
    EXPECT_EQ(ui::FormatMaskText("999.999.999-99;0;_", "123456"), "123.456.   -  ");
}

TEST(EditMask, CompleteOnlyWhenEveryRequiredPositionIsFilled) {
    ui::EditMask m("0000000 0;1;_");
    EXPECT_FALSE(m.IsComplete("123456_ 7"));
    EXPECT_TRUE(m.IsComplete("1234567 8"));
    ui::EditMask optional("999;0;_");
    EXPECT_TRUE(optional.IsComplete("___"));
}

class MaskEditTyping : public UiTest {};

TEST_F(MaskEditTyping, TypedCharactersFillThePositionsAndSkipLiterals) {
    ui::Form form;
    auto* plate = new ui::MaskEdit(&form, "Placa", &form);
    plate->SetEditMask(">lll 9a99;0;_");
    form.ShowForm();
    int changes = 0;
    plate->OnChange = [&](ui::Component&) { ++changes; };
    ui::testing::UserType(*plate, "abc1d23");
    EXPECT_EQ(plate->EditText(), "ABC 1D23");
    EXPECT_EQ(plate->Text(), "ABC1D23");
    EXPECT_GT(changes, 0);
}

TEST_F(MaskEditTyping, LeavingAHalfFilledEditIsRefusedAndTheFocusStays) {
    ui::Form form;
    auto* seal = new ui::MaskEdit(&form, "Selo", &form);
    seal->SetEditMask("0000000 0");
    auto* other = new ui::Edit(&form, "Edit2", &form);
    form.ShowForm();
    seal->SetFocus();
    seal->SetText("123");
    EXPECT_THROW(other->SetFocus(), rtl::Exception);
    EXPECT_EQ(form.ActiveControl(), seal);
    seal->SetText("");  // an empty edit may be left
    other->SetFocus();
    EXPECT_EQ(form.ActiveControl(), other);
}

TEST_F(MaskEditTyping, DateEditReadsAndRefusesDates) {
    ui::Form form;
    auto* date = new ui::DateEdit(&form, "DateEdit1", &form);
    auto* other = new ui::Edit(&form, "Edit2", &form);
    form.ShowForm();
    EXPECT_TRUE(date->IsEmpty());
    EXPECT_FALSE(date->DateValue().isValid());
    date->SetDate(QDate(2026, 2, 28));
    EXPECT_EQ(date->Text(), "28/02/2026");
    EXPECT_EQ(date->Date(), QDate(2026, 2, 28));
    date->SetFocus();
    date->SetText("31/02/2026");
    EXPECT_THROW(other->SetFocus(), rtl::EConvertError);
    EXPECT_EQ(form.ActiveControl(), date);
}

}  // namespace
