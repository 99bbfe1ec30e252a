// Right clicks on controls carrying a pop-up menu, and typing into editable combo boxes.

#include <gtest/gtest-spi.h>

#include <QComboBox>
#include <QLineEdit>

#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

// Test messages show texts as texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;
using ui::testing::UiTest;

// Drives controls as a user would, through the right-click, typing, key and focus helpers of
// ui::testing, and checks what the handlers logged. The first fixture puts an edit, a memo and a
// two-item menu on one form; OnPopup and the items append to fired, so its order shows the order
// of the events. The menu's answer is given to dialogs before each click. The second fixture holds
// a dataset and its source beside the form, for the combo box that writes to a field.
class RightClickTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        form = new Form(nullptr, "F_Menu");
        edit = new Edit(form, "Edit1", form);
        memo = new Memo(form, "Memo1", form);
        memo->SetBounds(0, 40, 200, 80);
        menu = new PopupMenu(form, "PopupMenu1");
        menu->OnPopup = [this](Component&) { fired << "OnPopup"; };
        // The items log the name of the sender they receive, so fired holds Copiar1 and not the
        // caption Copiar.
        menu->AddItem("Copiar1", "&Copiar", QString(), [this](Component& s) { fired << s.Name(); });
        menu->AddItem("Fechar1", "Fechar", "Enter", [this](Component& s) { fired << s.Name(); });
    }
    void TearDown() override {
        // The controls and the menu were created with the form as their owner, so only the form is
        // freed here, and before the base fixture is torn down.
        form->Free();
        UiTest::TearDown();
    }
    Form* form;
    Edit* edit;
    Memo* memo;
    PopupMenu* menu;
    QStringList fired;
};

TEST_F(RightClickTest, ARightClickShowsTheControlsMenuAfterItsOnPopupAndTheItemChosenRuns) {
    edit->SetPopupMenu(menu);
    form->ShowForm();
    // The answer must be in place before the click, since the menu is shown and answered within
    // UserRightClick. The item is named by its caption without the ampersand, while the recorded
    // items below keep it.
    dialogs.ChoosePopupItem("Copiar");
    ASSERT_TRUE(ui::testing::UserRightClick(*edit));
    EXPECT_EQ(fired, (QStringList{"OnPopup", "Copiar1"}));
    ASSERT_EQ(dialogs.CallsOf(DialogKind::PopupMenu).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(DialogKind::PopupMenu)[0].items, (QStringList{"&Copiar", "Fechar"}));
    EXPECT_EQ(menu->PopupComponent(), edit);
    EXPECT_EQ(form->ActiveControl(), edit);

    // Leaving the menu runs nothing more.
    fired.clear();
    // The log was emptied first, so the single OnPopup left at the end belongs to this second
    // click: the menu opened, but no item ran.
    dialogs.ClosePopup();
    ui::testing::UserRightClick(*edit);
    EXPECT_EQ(fired, QStringList{"OnPopup"});
}

TEST_F(RightClickTest, EveryRightClickShowsTheMenuOnceAndTheMenuCarriedThen) {
    edit->SetPopupMenu(menu);
    auto* other = new PopupMenu(form, "PopupMenu2");
    other->AddItem("Novo1", "&Novo", QString(), [this](Component& s) { fired << s.Name(); });
    // Put back and swapped: still one menu per click, the one the control carries.
    edit->SetPopupMenu(nullptr);
    edit->SetPopupMenu(menu);
    edit->SetPopupMenu(other);
    form->ShowForm();
    dialogs.ChoosePopupItem("Novo");
    ui::testing::UserRightClick(*edit);
    edit->SetPopupMenu(menu);
    dialogs.ChoosePopupItem("Fechar");
    ui::testing::UserRightClick(*edit);
    // PopupMenu2 has no OnPopup handler, so the first click logs only Novo1. The second click
    // shows the first menu again and logs OnPopup before Fechar1. A menu still attached from an
    // earlier SetPopupMenu would add entries here and raise the count below above 2.
    EXPECT_EQ(fired, (QStringList{"Novo1", "OnPopup", "Fechar1"}));
    EXPECT_EQ(dialogs.CallsOf(DialogKind::PopupMenu).size(), 2u);
}

TEST_F(RightClickTest, AMemoOffersItsMenuFromItsTextArea) {
    memo->SetPopupMenu(menu);
    memo->SetReadOnly(true);
    form->ShowForm();
    dialogs.ChoosePopupItem("Copiar");
    ASSERT_TRUE(ui::testing::UserRightClick(*memo));
    EXPECT_EQ(fired, (QStringList{"OnPopup", "Copiar1"}));
}

TEST_F(RightClickTest, ADisabledControlShowsNoMenu) {
    form->ShowForm();
    memo->SetPopupMenu(menu);
    memo->SetEnabled(false);
    // Here the helper's false result is the expected one: no menu opened, so neither OnPopup nor a
    // dialog call was recorded.
    EXPECT_FALSE(ui::testing::UserRightClick(*memo));
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_TRUE(dialogs.CallsOf(DialogKind::PopupMenu).empty());
}

TEST_F(RightClickTest, ADisabledItemCannotBeChosen) {
    edit->SetPopupMenu(menu);
    menu->Items().Find("Copiar")->SetEnabled(false);
    form->ShowForm();
    dialogs.ChoosePopupItem("Copiar");
    // The helper reports a choice of a disabled item as a test failure. EXPECT_NONFATAL_FAILURE
    // catches that failure and passes only if there is exactly one and its text contains the given
    // words. The menu did open, so OnPopup is still logged.
    EXPECT_NONFATAL_FAILURE(ui::testing::UserRightClick(*edit), "is disabled");
    EXPECT_EQ(fired, QStringList{"OnPopup"});
}

// ---- typing into editable combo boxes ----

class ComboTypingTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        form = new Form(nullptr, "F_Combo");
        other = new Edit(form, "Edit9", form);
        other->SetTop(100);
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    // DS takes the address of Q, so Q has to be declared first: members are built in this order
    // and destroyed in reverse. The form, with any combo bound to DS, is already gone by then, as
    // TearDown frees it.
    data::MemoryDataset Q{"Q_Pedido"};
    data::DataSource DS{&Q, "DS_Pedido"};
    Form* form;
    Edit* other;
};

TEST_F(ComboTypingTest, TypingFiresOnChangeOncePerEdit) {
    auto* combo = new ComboBox(form, "ComboBox1", form);
    combo->SetItems({"CA", "CO"});
    QStringList seen;
    combo->OnChange = [&](Component&) { seen << combo->Text(); };
    form->ShowForm();
    ui::testing::UserType(*combo, "CH");
    EXPECT_EQ(seen, (QStringList{"C", "CH"}));
    EXPECT_EQ(combo->Text(), "CH");
    // CH is neither of the two items, so the typed text stands while no item is selected.
    EXPECT_EQ(combo->ItemIndex(), -1);

    // Made a list and editable again: still one OnChange per key.
    combo->SetStyle(csDropDownList);
    combo->SetStyle(csDropDown);
    combo->SetText(QString());
    // Emptying the text may itself be logged as a change, so the log is cleared after it and holds
    // only what the next key causes.
    seen.clear();
    ui::testing::UserType(*combo, "X");
    EXPECT_EQ(seen, QStringList{"X"});
}

TEST_F(ComboTypingTest, UpperCaseComboShowsWhatIsTypedInCapitals) {
    auto* combo = new ComboBox(form, "ComboBox1", form);
    combo->SetCharCase(ecUpperCase);
    form->ShowForm();
    ui::testing::UserType(*combo, "ch");
    EXPECT_EQ(combo->Text(), "CH");
}

TEST_F(ComboTypingTest, ADataAwareComboWritesTheTypedTextWhenLeft) {
    Q.FieldDefs().Add("TIPO", data::ftString, 2);
    Q.CreateDataSet();
    Q.Append();
    Q.FieldByName("TIPO")->SetAsString("CO");
    // Posting ends the append, so the dsEdit state seen further down can only come from the
    // typing.
    Q.Post();
    auto* combo = new DBComboBox(form, "DBComboBox1", form);
    combo->SetItems({"CA", "CO"});
    combo->Bind(&DS, "TIPO");
    int changes = 0;
    combo->OnChange = [&](Component&) { ++changes; };
    form->ShowForm();
    EXPECT_EQ(combo->Text(), "CO");

    ui::testing::UserFocus(*combo);
    ui::testing::PressKey(*combo, Qt::Key_A, Qt::ControlModifier);  // the user selects what is shown
    // With CO selected, the first key replaces it: the text goes from CO to C to CH, which makes
    // two changes. Without the selection the keys would be added to the old text.
    ui::testing::UserType(*combo, "CH");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Q.State(), data::dsEdit);
    // Moving the focus away is what carries the text into the field. The dataset is still being
    // edited at that point, and the Post below has to keep the value.
    ui::testing::UserFocus(*other);
    EXPECT_EQ(Q.FieldByName("TIPO")->AsString(), "CH");
    Q.Post();
    EXPECT_EQ(Q.FieldByName("TIPO")->AsString(), "CH");
}

}  // namespace
