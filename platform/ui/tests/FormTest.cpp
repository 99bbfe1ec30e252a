/*
 * Exercises forms and their controls on Qt widgets: how exceptions from handlers are caught, how
 * modal forms open and close, where the focus and the keys go, and how components are owned and
 * freed. Most tests share a fixture that builds a small screen and collects in a list what reaches
 * the application's exception handler; scripted dialogs answer the modal forms and messages. The
 * way an action starts matters: a user's click goes through the guard, which catches a handler's
 * exception, while a call from code such as Click or SetFocus passes it to the caller. Event order
 * is checked by appending names to a list and comparing the whole list.
 */
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExtCtrls.h"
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

// A grid stand-in: a focusable control whose selected column the Enter key moves.
class ColumnsControl : public WinControl, public ColumnStepper {
  public:
    // A plain line edit serves as the widget, enough to take the focus and receive keys; the
    // column is just a number.
    ColumnsControl(Component* owner, const QString& name, Control* parent)
        : WinControl(owner, new QLineEdit, name) {
        SetTabStop(true);
        SetParent(parent);
    }
    bool IsFocusable() const override { return true; }
    int SelectedIndex() const override { return selected; }
    void SetSelectedIndex(int i) override { selected = i; }
    // Three columns, so the index runs from 0 to 2 and a step from 2 wraps to 0.
    int StepColumnCount() const override { return 3; }
    int selected = 0;
};

// A small screen in the shape of the system's: a tool bar with speed buttons, edits, a memo, a
// grid and a pop-up menu whose items click the buttons.
class TF_Teste : public Form {
  public:
    // The order of creation counts. It gives the tab order Edit1, Edit2, Memo1, DBGrid1 that the
    // key tests walk through, and puts the tool bar first in Components().
    explicit TF_Teste(Component* owner = nullptr) : Form(owner, "F_Teste") {
        SetCaption("Teste");
        SetBounds(0, 0, 500, 300);
        Panel_ToolBar = new Panel(this, "Panel_ToolBar", this);
        Panel_ToolBar->SetHeight(37);
        Panel_ToolBar->SetAlign(alTop);
        // The buttons start at y = 5 and end at x = 140, so the pixel (250, 2) that RendersToAPng
        // reads is bare white panel.
        Panel_ToolBar->SetColor(clWhite);
        B_Grava = new SpeedButton(this, "B_Grava", Panel_ToolBar);
        B_Grava->SetCaption("&Grava");
        B_Grava->SetBounds(0, 5, 70, 26);
        B_Sair = new SpeedButton(this, "B_Sair", Panel_ToolBar);
        B_Sair->SetCaption("&Sair");
        B_Sair->SetBounds(70, 5, 70, 26);
        Edit1 = new Edit(this, "Edit1", this);
        Edit1->SetBounds(10, 50, 120, 21);
        Edit2 = new Edit(this, "Edit2", this);
        Edit2->SetBounds(10, 80, 120, 21);
        Memo1 = new Memo(this, "Memo1", this);
        Memo1->SetBounds(10, 110, 200, 60);
        DBGrid1 = new ColumnsControl(this, "DBGrid1", this);
        DBGrid1->SetBounds(220, 50, 200, 100);
        PopupMenu1 = new PopupMenu(this, "PopupMenu1");
        // The item clicks the button instead of doing the work itself, so a test that replaces
        // B_Grava->OnClick catches Ctrl+S as well as the mouse.
        Grava1 = PopupMenu1->AddItem("Grava1", "&Grava", "Ctrl+S", [this](Component&) { B_Grava->Click(); });
        Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", "Esc", [this](Component&) { B_Sair->Click(); });
        // Esc closes the screen by way of Sair1, then B_Sair, then this handler; tests that only
        // count the key replace it.
        B_Sair->OnClick = [this](Component&) { Close(); };
        // Lets the form's own key handlers run before those of the focused control.
        SetKeyPreview(true);
    }
    Panel* Panel_ToolBar;
    SpeedButton* B_Grava;
    SpeedButton* B_Sair;
    Edit* Edit1;
    Edit* Edit2;
    Memo* Memo1;
    ColumnsControl* DBGrid1;
    PopupMenu* PopupMenu1;
    MenuItem* Grava1;
    MenuItem* Sair1;
};

// A child dialog for the modal tests. The button is created before the edit, so it is first in the
// tab order and has the focus when the form opens.
class TF_Filho : public Form {
  public:
    explicit TF_Filho(Component* owner) : Form(owner, "F_Filho") {
        SetCaption("Filho");
        B_OK = new Button(this, "B_OK", this);
        B_OK->SetCaption("&OK");
        B_OK->SetModalResult(mrOk);
        Edit1 = new Edit(this, "Edit1", this);
        Edit1->SetTop(40);
    }
    // The name by which the scripted dialogs find this form; its object name F_Filho works too.
    QString ClassName() const override { return "TF_Filho"; }
    Button* B_OK;
    Edit* Edit1;
};

// The form is created but not shown, so a test that needs focus, keys or clicks calls ShowForm
// first.
class FormTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        form = new TF_Teste();
        // Messages land in handled in the order they are raised. Tests that replace this handler
        // no longer fill the list.
        Application::Instance().OnException = [this](const std::exception& e) {
            handled << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // Ends a modal run still open, as after a test that stopped halfway, before the form is
        // freed. Dialogs created with the form as owner go with it.
        if (form->Modal()) form->AbortModal(mrCancel);
        form->Free();
        UiTest::TearDown();
    }
    TF_Teste* form = nullptr;
    QStringList handled;
};

// ---- the guard around events ----

TEST_F(FormTest, HandlerExceptionReachesTheApplicationHandlerAndAbortIsSilent) {
    form->ShowForm();
    form->B_Grava->OnClick = [](Component&) {
        throw rtl::EDBEngineError(20001, "ORA-20001: Pedido fechado");
    };
    // True says that the click was delivered, not that the handler succeeded: this one throws.
    EXPECT_TRUE(ui::testing::UserClick(*form->B_Grava));
    EXPECT_EQ(handled, QStringList{"ORA-20001: Pedido fechado"});

    // Abort raises EAbort, which the guard swallows. The list stays at the one entry from before
    // and no dialog opens.
    form->B_Grava->OnClick = [](Component&) { rtl::Abort(); };
    ui::testing::UserClick(*form->B_Grava);
    EXPECT_EQ(handled.size(), 1);
    EXPECT_TRUE(dialogs.Calls().empty());

    // Called from code, Click hands the exception to the caller.
    form->B_Grava->OnClick = [](Component&) { throw rtl::Exception("direto"); };
    EXPECT_THROW(form->B_Grava->Click(), rtl::Exception);
    EXPECT_EQ(handled.size(), 1);
}

TEST_F(FormTest, WithoutAHandlerTheMessageIsShownAndAFailingHandlerIsShownPlainly) {
    form->ShowForm();
    // With no handler set, the guard shows the message itself in an error box. It takes the
    // application's title as caption and closes the text with a full stop.
    Application::Instance().OnException = nullptr;
    Application::Instance().SetTitle("Corvana");
    form->B_Grava->OnClick = [](Component&) { throw rtl::Exception("Falha ao gravar"); };
    ui::testing::UserClick(*form->B_Grava);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, "Falha ao gravar.");
    EXPECT_EQ(dialogs.LastMessage()->type, mtError);
    EXPECT_EQ(dialogs.LastMessage()->caption, "Corvana");

    // The error dialog's own query may fail: that failure is shown, nothing escapes the loop.
    Application::Instance().OnException = [](const std::exception&) {
        throw rtl::EDatabaseError("sessao perdida");
    };
    ui::testing::UserClick(*form->B_Grava);
    EXPECT_EQ(dialogs.LastMessage()->text, "sessao perdida.");
}

TEST_F(FormTest, DisabledOrHiddenButtonsDoNotReactToTheUser) {
    form->ShowForm();
    int clicks = 0;
    form->B_Grava->OnClick = [&](Component&) { ++clicks; };
    form->B_Grava->SetEnabled(false);
    // False means the user could not have clicked, so the handler was not run; the count of 1 at
    // the end confirms it for both refusals.
    EXPECT_FALSE(ui::testing::UserClick(*form->B_Grava));
    form->B_Grava->SetEnabled(true);
    // The button itself stays visible and enabled. Hiding its parent is enough to put it out of
    // the user's reach.
    form->Panel_ToolBar->SetVisible(false);
    EXPECT_FALSE(ui::testing::UserClick(*form->B_Grava));
    form->Panel_ToolBar->SetVisible(true);
    EXPECT_TRUE(ui::testing::UserClick(*form->B_Grava));
    EXPECT_EQ(clicks, 1);
}

// ---- modal forms ----

TEST_F(FormTest, ButtonDetachesItsHandlerWhileItsModalFormIsOpenAndAfterAFailure) {
    form->ShowForm();
    auto* filho = new TF_Filho(form);
    int opened = 0;
    bool failOnShow = false;
    // Fails from inside ShowModal once the flag is set, to take the handler below through its
    // catch.
    filho->OnShow = [&](Component&) {
        if (failOnShow) throw rtl::Exception("falhou ao abrir");
    };
    // Takes the button's handler off while the dialog is open, so that a second click cannot open
    // it again, and puts it back on both ways out.
    std::function<void(Component&)> handler = [&](Component& sender) {
        auto& button = static_cast<SpeedButton&>(sender);
        TNotifyEvent saved = button.OnClick;
        button.OnClick = nullptr;
        try {
            ++opened;
            filho->ShowModal();
        } catch (...) {
            // Without this restore a dialog that failed to open would leave the button dead. The
            // rethrow lets the guard still report the failure.
            button.OnClick = saved;
            throw;
        }
        button.OnClick = saved;
    };
    form->B_Grava->OnClick = handler;

    dialogs.OnModal("TF_Filho", [&](Form&) {
        // A second click while the form is open finds no handler.
        EXPECT_FALSE(form->B_Grava->OnClick);
        // Were the handler still attached, this click would raise opened to 2 and show a form that
        // is already modal.
        ui::testing::UserClick(*form->B_Grava);
        return mrOk;
    });
    ui::testing::UserClick(*form->B_Grava);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(form->B_Grava->OnClick);

    failOnShow = true;
    // The exception leaves ShowModal through OnShow, so besides the button's handler the form's
    // own state must be undone: neither visible nor modal.
    ui::testing::UserClick(*form->B_Grava);
    EXPECT_EQ(handled, QStringList{"falhou ao abrir"});
    EXPECT_TRUE(form->B_Grava->OnClick);
    EXPECT_FALSE(filho->Visible());
    EXPECT_FALSE(filho->Modal());
}

TEST_F(FormTest, ModalFormAnsweredByTheDriver) {
    auto* filho = new TF_Filho(form);
    QStringList events;
    filho->OnShow = [&](Component&) { events << "show"; };
    filho->OnActivate = [&](Component&) { events << "activate"; };
    filho->OnClose = [&](Component&, TCloseAction& a) {
        events << "close";
        // The action arrives as caHide, so the form outlives its closing and its edit can be read
        // after ShowModal.
        EXPECT_EQ(a, caHide);
    };
    dialogs.OnModal("TF_Filho", [&](Form& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.ActiveControl(), filho->B_OK);  // first control in tab order
        ui::testing::UserType(*filho->Edit1, "abc");
        ui::testing::UserClick(*filho->B_OK);  // the button's ModalResult closes it
        // mrNone leaves the answer to what the script did on the form: the click has set mrOk, and
        // ShowModal returns that.
        return mrNone;
    });
    EXPECT_EQ(filho->ShowModal(), mrOk);
    EXPECT_EQ(filho->Edit1->Text(), "abc");
    EXPECT_FALSE(filho->Visible());
    EXPECT_EQ(events, (QStringList{"show", "activate", "close"}));
    ASSERT_EQ(dialogs.CallsOf(DialogKind::Modal).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(DialogKind::Modal)[0].caption, "Filho");
}

TEST_F(FormTest, AFixedBorderFormResizedWhileShowingTakesTheNewSize) {
    auto* filho = new TF_Filho(form);
    // A fixed border keeps the user from resizing, but the size set from code has to win each
    // time: 300 before showing, 242 in OnShow, 399 while modal.
    filho->SetBorderStyle(bsSingle);
    filho->SetClientHeight(300);
    filho->OnShow = [&](Component&) { filho->SetClientHeight(242); };
    dialogs.OnModal("TF_Filho", [&](Form& f) {
        EXPECT_EQ(f.ClientHeight(), 242);
        f.SetClientHeight(399);
        EXPECT_EQ(f.ClientHeight(), 399);
        return mrCancel;
    });
    filho->ShowModal();
}

// A window that must stay on the screen puts itself back when it is moved off it; its own move is not
// reported to it again.
TEST_F(FormTest, MovingTheWindowRaisesOnMoveOnceAMove) {
    form->SetBounds(50, 50, 300, 200);
    form->ShowForm();
    // Read at run time, so that the right-hand case holds on any screen width.
    const int largura = Screen().Width();
    QList<QPoint> vistos;
    // Records the position before correcting it. SetLeft moves the window again from inside its
    // own handler, and a second entry in vistos would show that this move had been reported too.
    form->OnMove = [&](Component&) {
        vistos << QPoint(form->Left(), form->Top());
        if (form->Left() < 0) form->SetLeft(0);
        if (form->Left() + form->Width() > largura) form->SetLeft(largura - form->Width());
    };
    const struct {
        QPoint to;
        // Where the window rests after the handler's correction. With a width of 300, a move to
        // 100 short of the right edge sticks out by 200 and goes back to largura - 300.
        QPoint after;
    } cases[] = {{{120, 80}, {120, 80}}, {{-40, 90}, {0, 90}}, {{largura - 100, 30}, {largura - form->Width(), 30}}};
    for (const auto& c : cases) {
        vistos.clear();
        ui::testing::UserMoveWindow(*form, c.to.x(), c.to.y());
        EXPECT_EQ(vistos, QList<QPoint>{c.to});
        EXPECT_EQ(QPoint(form->Left(), form->Top()), c.after);
    }
    // A move from code is a move too; a window's Left and Top read back as they were set.
    vistos.clear();
    // The last case left the window against the right edge, so only the top changes, from 30 to
    // 60, and neither correction applies.
    form->SetTop(60);
    EXPECT_EQ(vistos, QList<QPoint>{QPoint(largura - form->Width(), 60)});
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(FormTest, CloseQueryAndCloseActionCanKeepAModalFormOpen) {
    auto* filho = new TF_Filho(form);
    bool allow = false;
    // Reads the flag when asked, so the script can lift the refusal while the form is open.
    filho->OnCloseQuery = [&](Component&, bool& canClose) { canClose = allow; };
    dialogs.OnModal("TF_Filho", [&](Form& f) {
        f.Close();  // a modal form's Close asks for mrCancel
        // Settles the pending result at once, without waiting for the script to return. The
        // refusal clears it to mrNone and the form stays modal.
        f.CheckModalClose();
        EXPECT_TRUE(f.Modal());
        EXPECT_EQ(f.ModalResult(), mrNone);
        allow = true;
        // The query now allows it, and returning mrNone keeps this mrYes as the answer.
        f.SetModalResult(mrYes);
        return mrNone;
    });
    EXPECT_EQ(filho->ShowModal(), mrYes);

    // A form is also found by its object name.
    dialogs.OnModal("F_Filho", [](Form&) { return mrAbort; });
    EXPECT_EQ(filho->ShowModal(), mrAbort);

    // The second way to refuse: the query agrees, but caNone from OnClose still keeps the form
    // open.
    filho->OnClose = [](Component&, TCloseAction& a) { a = caNone; };
    dialogs.OnModal("TF_Filho", [&](Form& f) {
        f.SetModalResult(mrOk);
        f.CheckModalClose();
        EXPECT_TRUE(f.Modal());
        // Taken off so that the mrCancel returned next is not refused as well.
        f.OnClose = nullptr;
        return mrCancel;
    });
    EXPECT_EQ(filho->ShowModal(), mrCancel);
}

// Passes the form to ShowUnscriptedForm, which takes no arguments.
Form* g_unscripted = nullptr;
void ShowUnscriptedForm() {
    // A fresh set of scripts with nothing in it, so the form finds no answer. The run reports a
    // failure and ends with mrCancel instead of waiting for a user.
    ui::testing::ScriptedDialogs inner;
    EXPECT_EQ(g_unscripted->ShowModal(), mrCancel);
}
void AskUnscriptedQuestion() {
    ui::testing::ScriptedDialogs inner;
    // The default button is the answer an unscripted question gets.
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo, 0, mbNo), mrNo);
}

TEST_F(FormTest, UnscriptedModalFormOrQuestionFailsTheTestWithItsText) {
    g_unscripted = new TF_Filho(form);
    // The macro wants exactly one failure with this text in it, so the expectation inside the
    // helper has to hold too: a wrong result would add a second failure.
    EXPECT_NONFATAL_FAILURE(ShowUnscriptedForm(), "unexpected modal form");
    EXPECT_NONFATAL_FAILURE(AskUnscriptedQuestion(), "Deseja excluir registro?");
    EXPECT_FALSE(g_unscripted->Visible());
}

// ---- focus ----

TEST_F(FormTest, ClearingTheActiveControlRunsThePendingExitHandler) {
    form->ShowForm();
    QStringList exits;
    form->Edit1->OnExit = [&](Component& s) { exits << s.Name(); };
    form->Edit1->SetFocus();
    // Nothing takes the focus over, yet Edit1 still has to be left properly, by its exit handler.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(exits, QStringList{"Edit1"});
    EXPECT_EQ(form->ActiveControl(), nullptr);
    form->SetActiveControl(nullptr);  // nothing pending any more
    EXPECT_EQ(exits.size(), 1);

    // A refusing exit handler keeps the focus and reaches the caller.
    form->Edit1->SetFocus();
    // An exit handler refuses by throwing. No guard stands between these calls and the test, so
    // even EAbort arrives here, both when clearing and when moving to another control.
    form->Edit1->OnExit = [](Component&) { rtl::Abort(); };
    EXPECT_THROW(form->SetActiveControl(nullptr), rtl::EAbort);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_THROW(form->Edit2->SetFocus(), rtl::EAbort);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
}

TEST_F(FormTest, ExitHandlerThatPutsTheFocusBackWins) {
    form->ShowForm();
    QStringList enters;
    form->Edit2->OnEnter = [&](Component&) { enters << "Edit2"; };
    form->Edit1->SetFocus();
    // The handler asks for the very control that is being left. The move to Edit2 is then given
    // up, which shows in its OnEnter not running.
    form->Edit1->OnExit = [this](Component&) { form->Edit1->SetFocus(); };
    form->Edit2->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_TRUE(enters.isEmpty());
}

TEST_F(FormTest, ExitHandlerThatSendsTheFocusElsewhereRunsOnceAndItsTargetWins) {
    form->ShowForm();
    QStringList events;
    form->Edit2->OnEnter = [&](Component&) { events << "enter2"; };
    form->Memo1->OnEnter = [&](Component&) { events << "enterMemo"; };
    form->Edit1->SetFocus();
    form->Edit1->OnExit = [&](Component&) {
        events << "exit1";
        // This inner move completes while the outer one to Edit2 is still waiting for the exit.
        // When the exit returns, the outer move finds the focus settled and is dropped, so
        // "enter2" does not appear.
        form->Memo1->SetFocus();
    };
    form->Edit2->SetFocus();
    EXPECT_EQ(events, (QStringList{"exit1", "enterMemo"}));
    EXPECT_EQ(form->ActiveControl(), form->Memo1);

    // Clearing the active control: the same.
    events.clear();
    form->Memo1->OnExit = [&](Component&) {
        events << "exitMemo";
        form->Edit2->SetFocus();
    };
    // Here the outer request is for no control at all, and the handler's choice of Edit2 still
    // wins over it.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(events, (QStringList{"exitMemo", "enter2"}));
    EXPECT_EQ(form->ActiveControl(), form->Edit2);

    // Once its exit is over, the control leaves by its exit again.
    events.clear();
    form->Edit2->OnExit = [&](Component&) { events << "exit2"; };
    form->Memo1->OnExit = [&](Component&) { events << "exitMemo"; };
    // Whatever kept an exit from running twice must be gone by now: Edit2 leaves with "exit2" and
    // Memo1 enters, then Memo1 leaves with "exitMemo". Edit1 has no enter handler and adds
    // nothing.
    form->Memo1->SetFocus();
    form->Edit1->OnExit = nullptr;
    form->Edit1->SetFocus();
    EXPECT_EQ(events, (QStringList{"exit2", "enterMemo", "exitMemo"}));
}

TEST_F(FormTest, MouseFocusRunsTheExitHandlerAndARefusalKeepsTheFocus) {
    form->ShowForm();
    // Qt reports a widget as focused only in the active window, and hasFocus is read below.
    QApplication::setActiveWindow(form->Widget());
    QStringList events;
    form->Edit1->OnExit = [&](Component&) { events << "exit1"; };
    form->Edit2->OnEnter = [&](Component&) { events << "enter2"; };
    form->Edit1->SetFocus();
    // Sent to the widget itself, so the focus change starts in Qt and not in SetFocus; the exit
    // and enter handlers must run all the same.
    QTest::mouseClick(form->Edit2->Widget(), Qt::LeftButton);
    EXPECT_EQ(events, (QStringList{"exit1", "enter2"}));
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    EXPECT_TRUE(form->Edit2->Widget()->hasFocus());

    form->Edit2->OnExit = [](Component&) { throw rtl::Exception("Informe o valor"); };
    QTest::mouseClick(form->Edit1->Widget(), Qt::LeftButton);
    EXPECT_EQ(handled, QStringList{"Informe o valor"});
    // The form's active control and Qt's focus widget are two records of the same thing. After a
    // refused click both must still point at Edit2.
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    EXPECT_TRUE(form->Edit2->Widget()->hasFocus());
}

TEST_F(FormTest, SpeedButtonClickLeavesTheFocusedEditAlone) {
    form->ShowForm();
    int exits = 0;
    form->Edit1->OnExit = [&](Component&) { ++exits; };
    form->Edit1->SetFocus();
    // A speed button does not take the focus, so the edit's exit handler has not run when the
    // button's handler does.
    ui::testing::UserClick(*form->B_Grava);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
}

TEST_F(FormTest, ControlsOnAnotherPageCannotTakeTheFocus) {
    auto* pages = new PageControl(form, "PageControl1", form);
    pages->SetBounds(0, 180, 300, 100);
    auto* p1 = new TabSheet(form, "TabSheet1", pages);
    auto* p2 = new TabSheet(form, "TabSheet2", pages);
    auto* onSecond = new Edit(form, "Edit3", p2);
    form->ShowForm();
    // The first page created is the active one, which leaves Edit3 on a hidden page.
    EXPECT_EQ(pages->ActivePage(), p1);
    EXPECT_FALSE(onSecond->CanFocus());
    // Asking for the focus on a hidden page is an error to the caller, not a request quietly
    // ignored.
    EXPECT_THROW(onSecond->SetFocus(), rtl::Exception);
    int changes = 0;
    pages->OnChange = [&](Component&) { ++changes; };
    pages->SetActivePage(p2);  // from code: no OnChange
    EXPECT_TRUE(onSecond->CanFocus());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(ui::testing::UserSelectTab(*pages, *p1));
    EXPECT_EQ(changes, 1);
    pages->OnChanging = [](Component&, bool& allow) { allow = false; };
    // False because OnChanging refused; the page stays as it was.
    EXPECT_FALSE(ui::testing::UserSelectTab(*pages, *p2));
    EXPECT_EQ(pages->ActivePage(), p1);
    pages->OnChanging = nullptr;
    pages->SetActivePage(p2);
    // Hiding the tab of the active page hands over to the page that still has one.
    p2->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), p1);
}

// A page's OnShow runs each time it becomes the active page, from code or by a tab click (before the
// page control's OnChange), and not when it already is the active one or a refusal keeps another.
TEST_F(FormTest, APageShowRunsWhenItBecomesTheActivePage) {
    auto* pages = new PageControl(form, "PageControl4", form);
    pages->SetBounds(0, 180, 300, 100);
    auto* p1 = new TabSheet(form, "tsICMS", pages);
    auto* p2 = new TabSheet(form, "tbPrevidencia", pages);
    form->ShowForm();
    QStringList events;
    p1->OnShow = [&](Component& s) { events << "show:" + s.Name(); };
    p2->OnShow = [&](Component& s) { events << "show:" + s.Name(); };
    pages->OnChange = [&](Component&) { events << "change"; };
    // The first call shows the page. The repeated one names the page already active and adds no
    // event, as does the refused click at the end.
    pages->SetActivePage(p2);
    pages->SetActivePage(p2);
    EXPECT_TRUE(ui::testing::UserSelectTab(*pages, *p1));
    pages->OnChanging = [](Component&, bool& allow) { allow = false; };
    EXPECT_FALSE(ui::testing::UserSelectTab(*pages, *p2));
    EXPECT_EQ(events, (QStringList{"show:tbPrevidencia", "show:tsICMS", "change"}));
}

// A tab click: OnChanging first, then the focused control's exit, then the page changes and OnChange
// runs; a refusal of either keeps the page (and the focus), and no control of a hidden page keeps it.
TEST_F(FormTest, TabClickRunsChangingThenTheExitThenChange) {
    auto* pages = new PageControl(form, "pgcPrincipal", form);
    pages->SetBounds(0, 180, 300, 100);
    auto* p1 = new TabSheet(form, "tbsExpedicao", pages);
    auto* p2 = new TabSheet(form, "tbsFaturamento", pages);
    auto* onFirst = new Edit(form, "edtPlaca", p1);
    auto* onSecond = new Edit(form, "edtRomaneio", p2);
    form->ShowForm();
    QStringList events;
    bool allowChange = true;
    bool refuseExit = false;
    // Logs before deciding, so that a refusal is in the list too.
    pages->OnChanging = [&](Component&, bool& allow) {
        events << "changing";
        allow = allowChange;
    };
    pages->OnChange = [&](Component&) { events << "change:" + pages->ActivePage()->Name(); };
    onFirst->OnExit = [&](Component&) {
        events << "exit";
        if (refuseExit) throw rtl::Exception("Placa inválida");
    };

    // The expected events also tell where the click stopped: a refusal in OnChanging must keep the
    // exit from running at all.
    struct Case {
        const char* what;
        bool allow, refuse;
        QStringList events;
        TabSheet* page;
    };
    const Case cases[] = {
        {"OnChanging refuses", false, false, {"changing"}, p1},
        {"the exit refuses", true, true, {"changing", "exit"}, p1},
        {"both allow", true, false, {"changing", "exit", "change:tbsFaturamento"}, p2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pages->SetActivePage(p1);
        onFirst->SetFocus();
        // Cleared after the page and the focus are set, so that only the click is measured.
        events.clear();
        handled.clear();
        allowChange = c.allow;
        refuseExit = c.refuse;
        EXPECT_EQ(ui::testing::UserSelectTab(*pages, *p2), c.page == p2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(pages->ActivePage(), c.page);
        // The Qt tab widget keeps a current page of its own, which has to agree after a refusal as
        // well.
        EXPECT_EQ(pages->Tabs()->currentWidget(), c.page->Widget());
        // Only the exit's refusal carries a message; OnChanging refuses in silence.
        EXPECT_EQ(handled, c.refuse ? QStringList{"Placa inválida"} : QStringList{});
        if (c.page == p1) {
            EXPECT_EQ(form->ActiveControl(), onFirst);
        }
    }
    // The focus left the page that went hidden: the page control has it.
    EXPECT_EQ(form->ActiveControl(), pages);
    EXPECT_FALSE(onFirst->Focused());
    EXPECT_TRUE(onSecond->CanFocus());

    // From code: no OnChanging or OnChange, but a focused control of the page that goes is left
    // (its exit runs) and its refusal keeps the page.
    onSecond->SetFocus();
    events.clear();
    onSecond->OnExit = [&](Component&) { events << "exit2"; };
    pages->SetActivePage(p1);
    // The pages' OnChanging and OnChange are still attached and would have logged, so this single
    // entry shows that neither ran.
    EXPECT_EQ(events, QStringList{"exit2"});
    EXPECT_EQ(pages->ActivePage(), p1);
    EXPECT_EQ(form->ActiveControl(), pages);
    pages->SetActivePage(p2);
    onSecond->SetFocus();
    onSecond->OnExit = [](Component&) { rtl::Abort(); };
    EXPECT_THROW(pages->SetActivePage(p1), rtl::EAbort);
    EXPECT_EQ(pages->ActivePage(), p2);
    EXPECT_EQ(form->ActiveControl(), onSecond);
    // onSecond still has the focus, and its aborting exit would otherwise stop the move to Edit1.
    onSecond->OnExit = nullptr;
    // A focused control outside the pages keeps the focus when the code changes the page.
    form->Edit1->SetFocus();
    pages->SetActivePage(p1);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
}

// A word-wrapping label shows a caption's carriage returns as line breaks and keeps the caption as set;
// a single-line label shows the text as it is.
TEST_F(FormTest, AWordWrappingLabelBreaksItsLinesAtCarriageReturns) {
    auto* quebra = new Label(form, "LabelQuebra", form);
    quebra->SetAutoSize(false);
    quebra->SetWordWrap(true);
    // The closing carriage return is converted like the one in the middle, so the shown text ends
    // in a line break.
    quebra->SetCaption("T602, chave 602\rT603, chave 603\r");
    auto* linha = new Label(form, "LabelLinha", form);
    linha->SetCaption("A\rB");
    EXPECT_EQ(quebra->Caption(), QStringLiteral("T602, chave 602\rT603, chave 603\r"));
    // The conversion is made on the way to the widget; Caption gives back the text as it was set.
    EXPECT_EQ(static_cast<QLabel*>(quebra->Widget())->text(),
              QStringLiteral("T602, chave 602\nT603, chave 603\n"));
    EXPECT_EQ(static_cast<QLabel*>(linha->Widget())->text(), QStringLiteral("A\rB"));
    // Turning word wrap on afterwards breaks the caption already set.
    linha->SetWordWrap(true);
    EXPECT_EQ(static_cast<QLabel*>(linha->Widget())->text(), QStringLiteral("A\nB"));
}

// Setting a tab order at run time renumbers the siblings: with A(0), B(1), setting C to 0 gives C, A, B.
TEST_F(FormTest, SettingATabOrderMovesTheSiblingsUp) {
    // The edits get a panel of their own, so their numbers start at 0 and do not mix with those of
    // the form's controls.
    auto* panel = new Panel(form, "Panel1", form);
    panel->SetBounds(250, 180, 200, 100);
    auto* a = new Edit(form, "DBEdit25", panel);
    auto* b = new Edit(form, "DBEdit26", panel);
    auto* c = new Edit(form, "DBEdit30", panel);
    // A sibling that has no place in the tab order: the three edits still number 0, 1, 2 around
    // it.
    auto* label = new Label(form, "Label1", panel);
    a->SetTabOrder(0);
    b->SetTabOrder(1);
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);
    form->ShowForm();
    // The Tab key follows the new order.
    c->SetFocus();
    ui::testing::PressKey(*c, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), a);
    ui::testing::PressKey(*a, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), b);

    // Swapping two orders swaps the two controls; out of range means last.
    const int ta = a->TabOrder();
    a->SetTabOrder(b->TabOrder());
    b->SetTabOrder(ta);
    EXPECT_EQ((QList<int>{c->TabOrder(), b->TabOrder(), a->TabOrder()}), (QList<int>{0, 1, 2}));
    // Three controls end at index 2, so 99 puts c there and the other two close up.
    c->SetTabOrder(99);
    EXPECT_EQ((QList<int>{b->TabOrder(), a->TabOrder(), c->TabOrder()}), (QList<int>{0, 1, 2}));
    b->SetFocus();
    ui::testing::PressKey(*b, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), a);
    (void)label;
}

TEST_F(FormTest, WhenTheActivePageGoesTheFirstPageWithATabTakesOver) {
    auto* pages = new PageControl(form, "PageControl1", form);
    auto* p1 = new TabSheet(form, "TabSheet1", pages);
    auto* p2 = new TabSheet(form, "TabSheet2", pages);
    auto* p3 = new TabSheet(form, "TabSheet3", pages);
    form->ShowForm();
    // p1 stays a page without a tab, so when p3 goes it is passed over in favour of p2.
    p1->SetTabVisible(false);
    pages->SetActivePage(p3);
    p3->Free();
    EXPECT_EQ(pages->ActivePage(), p2);
    // The page with the hidden tab still counts: p1 and p2 are left.
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Tabs()->currentWidget(), p2->Widget());
    // No page with a tab left: none is active, until one shows its tab again.
    p2->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), nullptr);
    // Showing a tab is enough to make its page active when none is; no SetActivePage is needed.
    p1->SetTabVisible(true);
    EXPECT_EQ(pages->ActivePage(), p1);
}

TEST_F(FormTest, APageMadeActiveFromCodeShowsWithItsTabHidden) {
    auto* pages = new PageControl(form, "PageControl1", form);
    auto* p1 = new TabSheet(form, "TabSheet1", pages);
    auto* p2 = new TabSheet(form, "TabSheet2", pages);
    auto* edit = new Edit(form, "Edit1", p2);
    form->ShowForm();
    // With both tabs hidden the page control has no page to fall back on, so what shows next comes
    // from the call alone.
    p1->SetTabVisible(false);
    p2->SetTabVisible(false);
    pages->SetActivePage(p2);
    EXPECT_EQ(pages->ActivePage(), p2);
    EXPECT_TRUE(p2->Widget()->isVisible());
    EXPECT_FALSE(p1->Widget()->isVisible());
    // Whether a control can take the focus depends on its page being the active one, not on the
    // tab.
    EXPECT_TRUE(edit->CanFocus());
}

// ---- keys ----

struct EnterCase {
    const char* name;
    const char* focused;  // "Edit1", "Memo1" or "DBGrid1"
    // What Enter does in a memo: Next moves on to the next control, Keep leaves it to the memo as
    // a line break.
    EnterInMemo memo;
    const char* focusAfter;
    // Compared only for Memo1, where a key that was not consumed leaves a line break in the text.
    bool consumed;
    // The grid's column afterwards. It starts at 2 and changes only when Enter is pressed in the
    // grid itself.
    int column;
};

// Failure messages show the case by its name instead of its raw bytes.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterAsTab : public FormTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterAsTab, MovesOnAsTheShellSays) {
    const EnterCase& c = GetParam();
    form->ShowForm();
    // From the last column a step has to wrap: 2 becomes 0, and the focus stays in the grid.
    form->DBGrid1->selected = 2;  // on the last column
    // The form sees the key first and hands it to EnterAsTab, which may eat it through the
    // reference.
    form->OnKeyPress = [&](Control&, QChar& key) { form->EnterAsTab(key, c.memo); };
    auto* start = form->Find<Control>(c.focused);
    start->SetFocus();
    ui::testing::PressKey(*start, Qt::Key_Return);
    EXPECT_EQ(form->ActiveControl()->Name(), c.focusAfter);
    EXPECT_EQ(form->DBGrid1->selected, c.column);
    const bool memoGotLine = form->Memo1->Text().contains('\n');
    if (QString(c.focused) == "Memo1") {
        EXPECT_EQ(memoGotLine, !c.consumed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shells, EnterAsTab,
    ::testing::Values(EnterCase{"EditNext", "Edit1", EnterInMemo::Next, "Edit2", true, 2},
                      EnterCase{"MemoNext", "Memo1", EnterInMemo::Next, "DBGrid1", true, 2},
                      EnterCase{"MemoKeeps", "Memo1", EnterInMemo::Keep, "Memo1", false, 2},
                      EnterCase{"GridWraps", "DBGrid1", EnterInMemo::Keep, "DBGrid1", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, KeyPreviewSeesKeysFirstAndCanChangeOrEatThem) {
    form->ShowForm();
    QStringList seen;
    form->OnKeyPress = [&](Control&, QChar& key) {
        seen << "form";
        // A null character eats the key: x reaches neither the edit's handler nor its text. The
        // other letters go on as changed here, so "axb" ends as "AB".
        if (key == 'x') key = QChar();
        key = key.toUpper();
    };
    form->Edit1->OnKeyPress = [&](Control&, QChar&) { seen << "edit"; };
    ui::testing::UserType(*form->Edit1, "axb");
    EXPECT_EQ(form->Edit1->Text(), "AB");
    EXPECT_EQ(seen, (QStringList{"form", "edit", "form", "form", "edit"}));
}

TEST_F(FormTest, KeyDownAndKeyUpReachTheFormFirstWithKeyPreview) {
    form->ShowForm();
    QStringList seen;
    // The Shift key itself comes down too, as a key of its own.
    form->OnKeyDown = [&](Control& s, int& key, TShiftState shift) {
        // The form's handler gets the form as sender, not the focused edit, hence "F_Teste" in the
        // first entry.
        if (key != VK_SHIFT) seen << s.Name() + QString(" down %1 %2").arg(key).arg(shift);
    };
    form->Edit1->OnKeyDown = [&](Control& s, int& key, TShiftState) {
        if (key != VK_SHIFT) seen << s.Name() + QString(" down %1").arg(key);
        // Zero eats the key on its way down, yet its release is still reported.
        if (key == VK_F3) key = 0;
    };
    form->Edit1->OnKeyUp = [&](Control& s, int& key, TShiftState) {
        if (key != VK_SHIFT) seen << s.Name() + QString(" up %1").arg(key);
    };
    form->Edit1->SetFocus();
    ui::testing::PressKey(*form->Edit1, Qt::Key_F3, Qt::ShiftModifier);
    // 114 is VK_F3 and the closing 1 is the shift state with Shift held down.
    EXPECT_EQ(seen, (QStringList{"F_Teste down 114 1", "Edit1 down 114", "Edit1 up 114"}));
}

TEST_F(FormTest, TabFollowsTabOrderAndSkipsWhatCannotTakeTheFocus) {
    form->ShowForm();
    form->Edit2->SetEnabled(false);
    form->Edit1->SetFocus();
    // The disabled Edit2 is next in order and is passed over; Shift+Tab skips it on the way back
    // too.
    ui::testing::PressKey(*form->Edit1, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    ui::testing::PressKey(*form->Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    form->Edit2->SetEnabled(true);
    // Enabled again but without a tab stop: SelectNext, called from code, passes it over as well.
    form->Edit2->SetTabStop(false);
    form->SelectNext(form->Edit1, true, true);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
}

// ---- menus ----

struct ShortCutCase {
    // Both the text to parse and the text expected back, so it has to be in the spelling
    // ShortCutToText prints.
    const char* text;
    int key;
    TShiftState shift;
};

void PrintTo(const ShortCutCase& c, std::ostream* os) {
    *os << c.text;
}

class ShortCutTexts : public ::testing::TestWithParam<ShortCutCase> {};

TEST_P(ShortCutTexts, ParseAndPrint) {
    const ShortCutCase& c = GetParam();
    // Checked against the code built from key and modifiers as well: the round trip alone would
    // pass if both directions were wrong in the same way.
    EXPECT_EQ(TextToShortCut(c.text), ShortCut(c.key, c.shift));
    EXPECT_EQ(ShortCutToText(TextToShortCut(c.text)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Classic, ShortCutTexts,
    ::testing::Values(ShortCutCase{"Ins", VK_INSERT, 0}, ShortCutCase{"Ctrl+Del", VK_DELETE, ssCtrl},
                      ShortCutCase{"Alt+Enter", VK_RETURN, ssAlt}, ShortCutCase{"Esc", VK_ESCAPE, 0},
                      ShortCutCase{"F3", VK_F3, 0}, ShortCutCase{"Ctrl+S", 'S', ssCtrl},
                      ShortCutCase{"Alt+F4", VK_F4, ssAlt}, ShortCutCase{"Ctrl+Ins", VK_INSERT, ssCtrl},
                      ShortCutCase{"Ctrl+Enter", VK_RETURN, ssCtrl}, ShortCutCase{"Ctrl+F4", VK_F4, ssCtrl}));

TEST(ShortCutText, UnknownTextsGiveNoShortCut) {
    EXPECT_EQ(TextToShortCut(""), 0);
    // A modifier with no key after it is no shortcut; 0 stands for none.
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Banana"), 0);
}

TEST_F(FormTest, MenuShortCutsFireWhileTheFormIsActiveAndBeforeTheEditSeesTheKey) {
    form->ShowForm();
    QStringList fired;
    MenuItem* excluir =
        form->PopupMenu1->AddItem("Exclui1", "E&xclui", "Ctrl+Del", [&](Component& s) { fired << s.Name(); });
    MenuItem* novo =
        form->PopupMenu1->AddItem("Novo1", "&Novo", "Ins", [&](Component& s) { fired << s.Name(); });
    MenuItem* modifica = form->PopupMenu1->AddItem("Modifica1", "&Modifica", "Alt+Enter",
                                                   [&](Component& s) { fired << s.Name(); });
    form->B_Grava->OnClick = [&](Component&) { fired << "B_Grava"; };
    form->Edit1->SetFocus();
    form->Edit1->SetText("abc def");
    // At the start of the text, so that a Ctrl+Del that got through to the edit would delete
    // something and be noticed.
    form->Edit1->LineEdit()->setCursorPosition(0);

    ui::testing::PressKey(*form->Edit1, Qt::Key_Delete, Qt::ControlModifier);
    ui::testing::PressKey(*form->Edit1, Qt::Key_Insert);
    ui::testing::PressKey(*form->Edit1, Qt::Key_Return, Qt::AltModifier);
    // Goes through Grava1, added when the form was built, and so logs the button's name and not an
    // item's.
    ui::testing::PressKey(*form->Edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fired, (QStringList{"Exclui1", "Novo1", "Modifica1", "B_Grava"}));
    EXPECT_EQ(form->Edit1->Text(), "abc def");  // Ctrl+Del went to the menu, not the edit

    // A disabled item no longer answers its shortcut: the list stays at four.
    novo->SetEnabled(false);
    ui::testing::PressKey(*form->Edit1, Qt::Key_Insert);
    EXPECT_EQ(fired.size(), 4);
    (void)excluir;
    (void)modifica;

    // Esc clicks B_Sair through Sair1, which closes the screen.
    ui::testing::PressKey(*form->Edit1, Qt::Key_Escape);
    EXPECT_FALSE(form->Visible());
}

TEST_F(FormTest, OnShortCutTakesAKeyBeforeTheFormsMenusAndLetsTheOthersThrough) {
    form->ShowForm();
    QStringList seen;
    // Esc in Edit2 moves on to Edit1 instead of closing through Sair1; elsewhere it closes.
    form->OnShortCut = [&](int shortCut, bool& handled) {
        seen << ShortCutToText(shortCut);
        if (shortCut == TextToShortCut("Esc") && form->ActiveControl() == form->Edit2) {
            form->Edit1->SetFocus();
            handled = true;
        }
    };
    QStringList fired;
    form->B_Grava->OnClick = [&](Component&) { fired << "B_Grava"; };
    form->Edit2->SetFocus();
    ui::testing::PressKey(*form->Edit2, Qt::Key_Escape);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    // Seen by OnShortCut but not taken, so it goes on to Grava1 and clicks the button.
    ui::testing::PressKey(*form->Edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList{"B_Grava"});
    // The same key now finds Edit1 active; the handler lets it pass and Sair1 closes the screen.
    ui::testing::PressKey(*form->Edit1, Qt::Key_Escape);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(seen, (QStringList{"Esc", "Ctrl+S", "Esc"}));
}

TEST_F(FormTest, KeysOfAWindowOverTheFormAreNotTheForms) {
    form->ShowForm();
    int closes = 0;
    // Counts instead of closing, so the form is still there for the second Esc.
    form->B_Sair->OnClick = [&](Component&) { ++closes; };
    QWidget box(form->Widget(), Qt::Dialog);  // as a message box over the screen
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(closes, 0);
    ui::testing::PressKey(*form->Edit1, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST_F(FormTest, ShortCutsOfAnotherFormDoNotFireHere) {
    form->ShowForm();
    auto* filho = new TF_Filho(form);
    int fired = 0;
    form->PopupMenu1->AddItem("Novo1", "&Novo", "Ins", [&](Component&) { ++fired; });
    dialogs.OnModal("TF_Filho", [&](Form&) {
        // The form owns the dialog and its menu has Ins, but the key belongs to the window it was
        // pressed in.
        ui::testing::PressKey(*filho->Edit1, Qt::Key_Insert);
        return mrOk;
    });
    filho->ShowModal();
    EXPECT_EQ(fired, 0);
    ui::testing::PressKey(*form->Edit1, Qt::Key_Insert);
    EXPECT_EQ(fired, 1);
}

// ---- the rest of the form ----

TEST_F(FormTest, CloseHidesOrFreesAsTheHandlerSays) {
    form->ShowForm();
    int queries = 0;
    form->OnCloseQuery = [&](Component&, bool& can) {
        ++queries;
        // Refuses the first time (1 > 1 is false) and agrees the second (2 > 1).
        can = queries > 1;
    };
    form->Close();
    EXPECT_TRUE(form->Visible());
    form->Close();
    // The form can still be asked: closing it this way hid it without freeing it.
    EXPECT_FALSE(form->Visible());
}

TEST_F(FormTest, RendersToAPng) {
    // The form is not shown in this test; it has to render all the same.
    form->Edit1->SetText("Pedido 123");
    const QString path = ui::testing::OutputDir() + "/F_Teste.png";
    // A picture left by an earlier run must not pass for this one.
    QFile::remove(path);
    ASSERT_TRUE(form->RenderToPng(path));
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The size given to SetBounds in the constructor, one pixel to the unit.
    EXPECT_EQ(image.size(), QSize(500, 300));
    // The white tool bar is painted at the top.
    EXPECT_EQ(image.pixelColor(250, 2), QColor(Qt::white));
}

// A component whose Component part is not at the start of its object.
struct Tagged {
    // Takes up the start of the object, so a pointer to the Component part differs from the
    // address that new returned.
    int marks[4] = {};
};
// Tagged has to stay the first base: the offset it causes is what the heap check is tried against.
struct TaggedComponent : Tagged, Component {
    using Component::Component;
};

// An owner frees what was made with new; what a screen holds by value only leaves it, even when the
// owner goes first, and its holder destroys it.
TEST_F(UiTest, AnOwnerGoingFirstLeavesComponentsHeldByValueToTheirHolder) {
    auto* owner = new Form(nullptr, "F_Dono");
    // A QPointer turns null when its object is destroyed, which makes the deletion visible without
    // touching freed memory.
    QPointer<Panel> made = new Panel(owner, "Panel1", owner);
    QPointer<TaggedComponent> tagged = new TaggedComponent(owner, "Tagged1");
    EXPECT_TRUE(made->HeapAllocated());
    EXPECT_TRUE(tagged->HeapAllocated());
    // Held by value but with the heap-made panel as parent, so its parent goes before it does.
    Edit held(owner, "Edit1", made);
    Timer timer(owner, "Timer1");
    EXPECT_FALSE(held.HeapAllocated());
    QPointer<QWidget> widget = held.Widget();

    // Deletes the two made with new. The edit and the timer only lose their owner, and are
    // destroyed at the end of the test by their scope.
    owner->Free();
    EXPECT_TRUE(made.isNull());
    EXPECT_TRUE(tagged.isNull());
    EXPECT_EQ(held.Owner(), nullptr);
    EXPECT_EQ(timer.Owner(), nullptr);
    // Qt deletes child widgets along with their parent, so the edit's widget must have been taken
    // out of the panel before the panel went.
    ASSERT_FALSE(widget.isNull());
    held.SetText("ainda aqui");
    EXPECT_EQ(held.Text(), "ainda aqui");
}

TEST_F(FormTest, FindComponentByTheSystemNames) {
    // The search ignores case.
    EXPECT_EQ(form->FindComponent("b_grava"), form->B_Grava);
    EXPECT_EQ(form->Find<SpeedButton>("B_Sair"), form->B_Sair);
    // The name exists but belongs to another class, which gives null and not a wrong cast.
    EXPECT_EQ(form->Find<Edit>("B_Sair"), nullptr);
    // The component's name is also its Qt object name.
    EXPECT_EQ(form->findChild<QObject*>("Memo1"), form->Memo1);
    EXPECT_EQ(form->B_Grava->ClassName(), "TSpeedButton");
    EXPECT_EQ(form->Grava1->ClassName(), "TMenuItem");
    // Creation order, menu items included.
    EXPECT_EQ(form->Components().front(), form->Panel_ToolBar);
    EXPECT_LT(form->Grava1->ComponentIndex(), form->Sair1->ComponentIndex());
}

TEST_F(FormTest, AFormReleasedWhileModalIsFreedAfterShowModalReturns) {
    auto* filho = new TF_Filho(form);
    QPointer<QObject> alive(filho);
    dialogs.OnModal("TF_Filho", [&](Form& f) {
        // Release only asks for the freeing. Handling the posted events would normally carry it
        // out, but ShowModal is still running on this form, so it has to wait.
        f.Release();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(alive.isNull());
        return mrOk;
    });
    EXPECT_EQ(filho->ShowModal(), mrOk);
    // ShowModal has returned and read its result; the pending release can now go through.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(FormTest, ReleasedFormRunsItsDestroyHandlerOnce) {
    auto* filho = new TF_Filho(form);
    int destroyed = 0;
    filho->OnDestroy = [&](Component&) { ++destroyed; };
    QPointer<QObject> alive(filho);
    filho->Release();
    // Release leaves the freeing to the event queue, so the pointer and the count are read only
    // after it has been worked off.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
