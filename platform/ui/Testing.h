#pragma once
// Screen tests: the scripted dialog driver and helpers that act as the user would.
//
//   ui::testing::ScriptedDialogs dialogs;          // installed while it lives
//   dialogs.Answer(ui::mrYes);                     // the next question gets "Yes"
//   dialogs.OnModal("TF_Filtro", [](ui::Form& f) { // runs when a TF_Filtro is shown modally
//       ui::testing::UserType(*f.Find<ui::Edit>("Edit1"), "ABC");
//       return ui::mrOk;
//   });
//   ui::testing::UserClick(*form.Find<ui::SpeedButton>("B_Grava"));
//   EXPECT_EQ(dialogs.Texts(), QStringList{"Registro gravado."});
//
// Messages with a single OK button are answered by themselves and recorded; questions, input boxes,
// file and print dialogs and modal forms must have been scripted, or the test fails with the
// dialog's text.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace ui::testing {

class ScriptedDialogs : public DialogService {
  public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queued answers, used in order.
    void Answer(int modalResult);
    // Answers the very next question, before the answers already queued.
    void AnswerNext(int modalResult);
    // Queued like Answer: when that question is asked, the handler runs (the test acts at that very
    // moment, the screen waiting for the user) and its return is the answer. Messages with only an OK
    // button pass it by.
    void AnswerBy(std::function<int(const DialogCall&)> handler);
    void AnswerInput(const QString& value);
    void CancelInput();
    void AnswerFile(const QString& path);
    void AnswerFiles(const QStringList& paths);
    void CancelFile();
    void AnswerPrint(const PrintChoice& choice = PrintChoice());
    void CancelPrint();
    // The next pop-up menu: the user picks the item with that caption ("&" and case ignored), or
    // leaves the menu without picking.
    void ChoosePopupItem(const QString& caption);
    void ClosePopup();
    // A handler for the next modal showing of a form class (ClassName(), or else the form's
    // object name). It may fill controls, click buttons and returns the modal result (mrNone when
    // it closed the form itself).
    void OnModal(const QString& formClass, std::function<int(Form&)> handler);
    // The same handler for every modal showing of that class.
    void OnEveryModal(const QString& formClass, std::function<int(Form&)> handler);

    const std::vector<DialogCall>& Calls() const { return calls_; }
    // Texts of the message calls (message dialogs, boxes, ShowMessage) in order.
    QStringList Texts() const;
    // Calls of one kind.
    std::vector<DialogCall> CallsOf(DialogKind kind) const;
    // The last message call, or nullptr.
    const DialogCall* LastMessage() const;
    void ClearCalls() { calls_.clear(); }
    // Answers and handlers not used yet.
    int Pending() const;
    // Drops the queued answers not used yet (for a question an earlier refusal kept from being asked).
    void DiscardAnswers();

    int Message(const DialogCall& call) override;
    bool Input(const DialogCall& call, QString& value) override;
    bool File(const DialogCall& call, QStringList& files) override;
    bool Print(const DialogCall& call, PrintChoice& choice) override;
    void RunModal(Form& form) override;
    void Popup(PopupMenu& menu, const QPoint& pos) override;

  private:
    struct Reply {
        enum Kind { Message, Input, File, Print, Popup };
        explicit Reply(Kind k, int r = mrNone) : kind(k), result(r) {}
        Kind kind;
        int result = mrNone;
        bool ok = true;
        QString value;
        QStringList files;
        PrintChoice print;
        std::function<int(const DialogCall&)> by;
    };
    // Records the call and takes the next queued reply of its kind; fails the test naming the
    // dialog when the script has none.
    bool Take(Reply::Kind kind, const DialogCall& call, const char* what, Reply& out);
    static QString Describe(const DialogCall& call);

    DialogService* previous_ = nullptr;
    std::deque<Reply> replies_;
    std::map<QString, std::deque<std::function<int(Form&)>>> modal_;
    std::map<QString, std::function<int(Form&)>> everyModal_;
    std::vector<DialogCall> calls_;
};

// A test with the scripted driver installed and no application exception handler.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedDialogs dialogs;
};

// Clicks as the user would: only a visible, enabled control reacts; a control that takes the focus
// gets it first (the previous control's exit handler runs, and a refusal stops the click); the
// click runs guarded. Returns false when the control could not be clicked.
bool UserClick(Control& control);
// Double-click as the user would.
bool UserDblClick(Control& control);
// Right-click as the user would: only a visible, enabled control reacts; one that takes the focus
// gets it first; then the control's context menu is asked for (its pop-up menu, scripted with
// ChoosePopupItem or ClosePopup). Returns false when the control could not be clicked.
bool UserRightClick(Control& control);
// Gives the focus as the user would (exit handler of the previous control, guarded).
void UserFocus(Control& control);
// Focuses the control and types the text key by key (key handlers run, then the widget edits).
void UserType(Control& control, const QString& text);
// Presses one key on the control (or on its form's focused control when it is a form).
void PressKey(Control& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Drags a shown form's window by its title bar until its top-left corner is at (left, top).
void UserMoveWindow(Form& form, int left, int top);
// Fires a menu item as a click on it in a shown menu would.
void UserChoose(class MenuItem& item);
// Picks an item of a combo box (lookup combos included) as the user would from its list.
bool UserSelectItem(class CustomComboBox& combo, int index);
// Checks an item of a radio group as a click on its button would (the group takes the focus).
bool UserChooseItem(class CustomRadioGroup& group, int index);
// Clicks a tab of a page control.
bool UserSelectTab(class PageControl& pages, class TabSheet& page);

// Grids (both kinds, through their Core()), as the mouse and keyboard reach them; the form's window
// is made active first, so the focus moves on the press as it does for the user.
// A click in a cell (modifiers for multi-select); true when that row is the focused one afterwards.
bool UserClickCell(class GridCore& grid, int row, int visibleColumn, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The mouse moved over a cell (true when the cell exists) and out of the grid's rows.
bool UserMouseMove(class GridCore& grid, int row, int visibleColumn);
void UserMouseLeave(class GridCore& grid);
// A click on the ellipsis button at the right end of a ButtonEdit cell; true when that row is focused.
bool UserClickCellButton(class GridCore& grid, int row, int visibleColumn);
// The right edge of a column's title dragged until the column is that wide, and the button released
// there; false when the column cannot be resized by the mouse.
bool UserResizeColumn(class GridCore& grid, int visibleColumn, int width);
// A click on a column title.
void UserClickTitle(class GridCore& grid, int visibleColumn, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click on the new-item row above the rows.
bool UserClickNewItemRow(class GridCore& grid);
// Clicks a cell and types into it (the cell's editor opens on the first key); Enter ends the edit.
// False when no editor opened.
bool UserTypeInCell(class GridCore& grid, int row, int visibleColumn, const QString& text);
// Picks a value ("" for all rows) in the filter drop-down of a column title; false when the column
// offers no such value.
bool UserFilterColumn(class GridCore& grid, int visibleColumn, const QString& valueText);

// The layout check: among the visible controls of a form, (a) no two siblings overlap (bevels, being
// frames, and the pairs the screen allows with Form::AllowOverlap excepted), (b) a child lies inside
// what its parent shows of it (scroll areas and grids excepted), (c) a caption fits its control (label,
// check box, radio button and radio-group item, button, speed button with its glyph, group-box title,
// tab, panel caption). Each fault names the controls and their bounds in their parents.
QStringList LayoutViolations(Form& form);
// Fails the running test with the faults of LayoutViolations. Every form a test renders to a picture
// goes through it (the test main sets Application::OnRender). With CORVANA_LAYOUT_REPORT naming a
// file, the faults are appended there instead and the test goes on.
void ExpectCleanLayout(Form& form);

// Folder for files tests write (CORVANA_TEST_OUTPUT, else a temporary folder).
QString OutputDir();

}  // namespace ui::testing
