/*
 * Tests the dialog, application, timer, click and menu behaviour that screens rely on. Tests on
 * UiTest answer their dialogs from the fixture's script, so they run without a modal loop and fail
 * on any dialog or leftover reply they did not expect. The QtDialogs tests instead run real modal
 * windows and act on them from zero timers. Where a failure is itself the expected result, a
 * second ScriptedDialogs object takes over for a while and its failures are caught.
 */
#include <gtest/gtest-spi.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Testing.h"

// Test messages show texts as texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;
using ui::testing::UiTest;

// ---- message boxes as the driver records them ----

struct BoxCase {
    // The flags go in, the other fields are what the recorded call must show; buttons is their
    // list as ToString writes it, in order and separated by commas.
    unsigned flags;
    TMsgDlgType type;
    const char* buttons;
    int defaultResult;
};

// gtest finds this overload by the argument's type; without it a failing case would be shown as
// raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "flags " << c.flags;
}

// WithParamInterface adds the parameter to a fixture that has its own base class.
class MessageBoxFlags : public UiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxFlags, KindButtonsAndDefault) {
    const BoxCase& c = GetParam();
    // The answer is the expected default itself, so one value checks both the result passed back
    // and the recorded default.
    dialogs.Answer(c.defaultResult);
    EXPECT_EQ(MessageBox("Texto", ".:: Advertência ::.", c.flags), c.defaultResult);
    const DialogCall* call = dialogs.LastMessage();
    // Fatal, because the lines after it read through the pointer.
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->kind, DialogKind::MessageBox);
    EXPECT_EQ(call->caption, ".:: Advertência ::.");
    EXPECT_EQ(call->type, c.type);
    EXPECT_EQ(call->buttons.ToString(), c.buttons);
    EXPECT_EQ(call->defaultResult, c.defaultResult);
}

// Without an icon flag the type is mtCustom. MB_DEFBUTTON2 moves the default to the second button:
// IDNO for Yes,No and IDCANCEL for OK,Cancel.
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxFlags,
    ::testing::Values(BoxCase{MB_OK, mtCustom, "OK", IDOK},
                      BoxCase{MB_OK | MB_ICONWARNING, mtWarning, "OK", IDOK},
                      BoxCase{MB_OK | MB_ICONERROR, mtError, "OK", IDOK},
                      BoxCase{MB_YESNO | MB_ICONQUESTION, mtConfirmation, "Yes,No", IDYES},
                      BoxCase{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mtConfirmation, "Yes,No", IDNO},
                      BoxCase{MB_YESNOCANCEL | MB_ICONINFORMATION, mtInformation, "Yes,No,Cancel", IDYES},
                      BoxCase{MB_OKCANCEL | MB_DEFBUTTON2, mtCustom, "OK,Cancel", IDCANCEL}));

TEST_F(UiTest, MessageDialogsTakeTheClassicCaptionOfTheirKindUnlessGivenOne) {
    const std::pair<TMsgDlgType, const char*> kinds[] = {{mtWarning, "Aviso"},
                                                         {mtError, "Erro"},
                                                         {mtInformation, "Informação"},
                                                         {mtConfirmation, "Confirmação"}};
    for (auto [type, caption] : kinds) {
        // No answer is queued, since a box with OK alone answers itself.
        MessageDlg("x", type, {mbOK}, 0);
        EXPECT_EQ(dialogs.LastMessage()->caption, caption);
    }
    // A question does need its answer. The caption is passed by the caller this time, and the
    // button mbNo must come out as the default result mrNo.
    dialogs.Answer(mrNo);
    EXPECT_EQ(MessageDlgCaption("Confirmação", "Deseja Sair?", mtConfirmation, mbYesNo, mbNo), mrNo);
    EXPECT_EQ(dialogs.LastMessage()->caption, "Confirmação");
    EXPECT_EQ(dialogs.LastMessage()->defaultResult, mrNo);
    // All five boxes in the order they opened, those that answered themselves included.
    EXPECT_EQ(dialogs.Texts(), (QStringList{"x", "x", "x", "x", "Deseja Sair?"}));
}

TEST_F(UiTest, AnUnhandledErrorEndsWithAFullStopOnlyAfterALetterOrDigit) {
    // Each pair is the error's text and the text shown. A letter, a digit or a question mark at
    // the end gets a full stop added; an exclamation mark, a closing bracket or a full stop is
    // left as it is.
    const std::pair<const char*, const char*> casos[] = {{"Cliente inexistente", "Cliente inexistente."},
                                                         {"Valor 10", "Valor 10."},
                                                         {"Deseja continuar?", "Deseja continuar?."},
                                                         {"Título sem Boleto Complementar!", "Título sem Boleto Complementar!"},
                                                         {"Número da conta inválido! Verifique!", "Número da conta inválido! Verifique!"},
                                                         {"Falha (rede)", "Falha (rede)"},
                                                         {"Gravado.", "Gravado."}};
    for (auto [texto, mostrado] : casos) {
        // Guard catches the exception and shows its text in a message box, which answers itself.
        // The text is copied into t because a structured binding could not be captured by name
        // before C++20.
        Application::Instance().Guard([t = texto] { throw rtl::Exception(QString::fromUtf8(t)); });
        // Takes the newest text, as the script keeps those of the earlier rounds too.
        EXPECT_EQ(dialogs.Texts().value(dialogs.Texts().size() - 1), QString::fromUtf8(mostrado)) << texto;
    }
}

TEST_F(UiTest, AnAnswerForTheNextQuestionGoesBeforeTheQueuedOnes) {
    dialogs.Answer(mrYes);
    // The queue is now mrNo, mrYes, although mrYes was given first.
    dialogs.AnswerNext(mrNo);
    EXPECT_EQ(MessageDlg("Primeira?", mtConfirmation, mbYesNo, 0), mrNo);
    EXPECT_EQ(MessageDlg("Segunda?", mtConfirmation, mbYesNo, 0), mrYes);
}

// The answer is given by a handler run at the moment the question is asked, in the queue's order;
// an OK box on the way answers itself and leaves the handler for the question.
TEST_F(UiTest, AnAnswerByAHandlerIsGivenWhenItsQuestionIsAsked) {
    QStringList seen;
    // The queue is a fixed yes, the handler, and another fixed yes; the three questions below use
    // them in that order.
    dialogs.Answer(mrYes);
    dialogs.AnswerBy([&seen](const DialogCall& call) {
        seen << call.text;
        return mrNo;
    });
    dialogs.Answer(mrYes);
    EXPECT_EQ(MessageDlg("Confirma?", mtConfirmation, mbYesNo, 0), mrYes);
    // Still empty: queuing the handler, or answering an earlier question, must not run it.
    EXPECT_TRUE(seen.isEmpty());
    // The handler is at the front now, but an OK box may not use it up.
    ShowMessage("Gravado");
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(MessageDlg("Deseja distribuir?", mtConfirmation, mbYesNo, 0), mrNo);
    EXPECT_EQ(seen, QStringList{"Deseja distribuir?"});
    EXPECT_EQ(MessageDlg("Deseja sair?", mtConfirmation, mbYesNo, 0), mrYes);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(dialogs.Pending(), 0);
}

// Leaves one answer unused on purpose. Its own function gives the inner script a scope, so the
// destructor reports the leftover before the function returns and the caller can catch that
// failure.
void AnswerOutsideTheButtons() {
    // Takes over from the fixture's script until the end of this function, then gives it back.
    ui::testing::ScriptedDialogs inner;
    inner.Answer(mrYes);
    // An OK box cannot take "Yes": it answers itself and the queued answer stays for a question.
    ShowMessage("Gravado");
    EXPECT_EQ(inner.Pending(), 1);
}

TEST_F(UiTest, DiscardedAnswersAreNeitherUsedNorMissed) {
    dialogs.Answer(mrYes);
    dialogs.AnswerNext(mrNo);
    // Clears answers queued from both ends; without this the end of the test would report two
    // unused ones.
    dialogs.DiscardAnswers();
    EXPECT_EQ(dialogs.Pending(), 0);
    // The script goes on working after a discard.
    dialogs.Answer(mrYes);
    EXPECT_EQ(MessageDlg("Primeira?", mtConfirmation, mbYesNo, 0), mrYes);
}

TEST_F(UiTest, AnAnswerNeverUsedFailsTheTest) {
    // Passes only if the statement gives exactly one non-fatal failure containing this text, so
    // the checks inside the function have to hold as well.
    EXPECT_NONFATAL_FAILURE(AnswerOutsideTheButtons(), "never used");
}

TEST_F(UiTest, InputAndFileDialogsAnswerFromTheScript) {
    dialogs.AnswerInput("42");
    QString value = "1";
    EXPECT_TRUE(InputQuery("Quantidade", "Informe:", value));
    EXPECT_EQ(value, "42");
    dialogs.CancelInput();
    // InputBox gives back its default when cancelled, where InputQuery returns false.
    EXPECT_EQ(InputBox("Filtro", "Valor:", "padrao"), "padrao");
    EXPECT_EQ(dialogs.CallsOf(DialogKind::InputQuery).back().text, "Valor:");

    Form form;
    auto* save = new SaveDialog(&form, "SaveDialog1");
    save->Title = "Exportar dados do grid";
    save->Filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    dialogs.AnswerFile("/tmp/saida.xlsx");
    // Fatal, because the checks after it read what an accepted dialog leaves behind.
    ASSERT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName, "/tmp/saida.xlsx");
    const DialogCall call = dialogs.CallsOf(DialogKind::SaveFile).back();
    EXPECT_EQ(call.caption, "Exportar dados do grid");
    EXPECT_EQ(call.filter, save->Filter);
    dialogs.CancelFile();
    EXPECT_FALSE(save->Execute());
    // A cancelled dialog keeps the file name from the run before.
    EXPECT_EQ(save->FileName, "/tmp/saida.xlsx");

    auto* pasta = new FolderDialog(&form, "siSelecionaPasta");
    pasta->Root = "/tmp";
    dialogs.AnswerFile("/tmp/notas");
    ASSERT_TRUE(pasta->Execute());
    EXPECT_EQ(pasta->Folder, "/tmp/notas");
    EXPECT_EQ(dialogs.CallsOf(DialogKind::SelectFolder).back().initialDir, "/tmp");
    dialogs.CancelFile();
    EXPECT_FALSE(pasta->Execute());
    EXPECT_EQ(pasta->Folder, "/tmp/notas");
    // Root was the starting folder the first time; the second run starts from the folder chosen
    // before. The cancelled run changes neither.
    EXPECT_EQ(dialogs.CallsOf(DialogKind::SelectFolder).back().initialDir, "/tmp/notas");

    auto* print = new PrintDialog(&form, "PrintDialog1");
    PrintChoice choice;
    choice.copies = 2;
    dialogs.AnswerPrint(choice);
    ASSERT_TRUE(print->Execute());
    EXPECT_EQ(print->Copies, 2);
}

// The plain function draws on the same kind of reply as the dialog components, and cancelling
// leaves the caller's variable alone.
TEST_F(UiTest, TheFolderBrowserAnswersFromTheFileScript) {
    dialogs.AnswerFile("/tmp/xml");
    QString pasta = "anterior";
    ASSERT_TRUE(SelectDirectory("Selecione a pasta", "/tmp", pasta));
    EXPECT_EQ(pasta, "/tmp/xml");
    const DialogCall call = dialogs.CallsOf(DialogKind::SelectFolder).back();
    EXPECT_EQ(call.caption, "Selecione a pasta");
    EXPECT_EQ(call.initialDir, "/tmp");
    dialogs.CancelFile();
    EXPECT_FALSE(SelectDirectory("Selecione a pasta", QString(), pasta));
    EXPECT_EQ(pasta, "/tmp/xml");
}

// Each dialog takes only a reply of its own kind: one of another kind stays queued, the dialog is
// refused and the test fails naming it.
TEST_F(UiTest, DialogsWithoutTheirReplyFailTheTestNamingThem) {
    Form form;
    const struct {
        // Queues a reply of a kind that the dialog opened by the next member does not take.
        std::function<void(ui::testing::ScriptedDialogs&)> queueOther;
        std::function<bool()> open;
        const char* failure;
    } cases[] = {
        {[](auto& d) { d.AnswerFile("/tmp/a.txt"); },
         [] {
             // This case also checks that a refused input box leaves the caller's value alone.
             QString value = "1";
             const bool ok = InputQuery("Quantidade", "Informe:", value);
             EXPECT_EQ(value, "1");
             return ok;
         },
         "unexpected input box: InputQuery [Quantidade] \"Informe:\""},
        {[](auto& d) { d.AnswerPrint(); }, [&] { return (new OpenDialog(&form))->Execute(); },
         "unexpected file dialog: OpenFile"},
        {[](auto& d) { d.AnswerInput("x"); }, [&] { return (new PrintDialog(&form))->Execute(); },
         "unexpected print dialog: Print"},
        {[](auto& d) { d.AnswerFile("/tmp/a.txt"); }, [&] { return (new PrinterSetupDialog(&form))->Execute(); },
         "unexpected print dialog: PrinterSetup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // Declared after the reporter and so destroyed before it: the failure about the unused
            // reply, raised in the destructor, is still caught.
            ui::testing::ScriptedDialogs inner;
            c.queueOther(inner);
            // A failure of these two checks would be caught as well and would show up as a wrong
            // count after the block.
            EXPECT_FALSE(c.open());
            EXPECT_EQ(inner.Pending(), 1);
        }
        // The dialog named, then the reply left over at the end of the script.
        ASSERT_EQ(failures.size(), 2);
        // The failures come in the order they were raised: the refusal when the dialog opened,
        // then the leftover when the script ended.
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(c.failure), std::string::npos)
            << failures.GetTestPartResult(0).message();
        EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find("never used"), std::string::npos);
    }
}

// The product's boxes: Enter takes the default button, Esc the classic cancel one.
TEST(QtDialogs, DefaultAndCancelButtonsOfARealMessageBox) {
    // Used directly, without installing it as the service and without a script, so real boxes
    // open.
    QtDialogService service;
    struct Case {
        MsgDlgButtons buttons;
        int defaultResult;
        Qt::Key key;
        int expected;
    };
    // Enter gives the default result, here mrNo. Esc gives mrCancel where the box has a Cancel
    // button and mrNo where it has Yes and No alone, even though the default is mrYes.
    const Case cases[] = {{mbYesNo, mrNo, Qt::Key_Return, mrNo},
                          {mbYesNo, mrYes, Qt::Key_Escape, mrNo},
                          {mbYesNoCancel, mrYes, Qt::Key_Escape, mrCancel},
                          {MsgDlgButtons{mbOK}, mrOk, Qt::Key_Return, mrOk}};
    for (const Case& c : cases) {
        DialogCall call;
        call.type = mtConfirmation;
        call.caption = "Confirmação";
        call.text = "Deseja Sair?";
        call.buttons = c.buttons;
        call.defaultResult = c.defaultResult;
        // Message blocks until the box closes, so the key is queued beforehand and the box's own
        // event loop delivers it. If no modal box is open by then, nothing is pressed.
        QTimer::singleShot(0, [key = c.key] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, key);
        });
        EXPECT_EQ(service.Message(call), c.expected) << c.buttons.ToString().toStdString();
    }
}

TEST(QtDialogs, RealModalRunEndsWhenAButtonSetsTheResult) {
    Form form(nullptr, "F_Real");
    auto* ok = new Button(&form, "B_OK", &form);
    // Clicking this button is what ends the modal run; no handler is set on it.
    ok->SetModalResult(mrOk);
    int closeQueries = 0;
    // The first query counts to 1 and refuses, the second counts to 2 and allows the form to
    // close.
    form.OnCloseQuery = [&](Component&, bool& can) { can = ++closeQueries > 1; };
    // First click refused by the close query, the second one closes.
    auto click = [ok] { qobject_cast<QAbstractButton*>(ok->Widget())->click(); };
    // The second click has its own zero timer, so it comes in a later turn of the event loop,
    // after the refused close has been dealt with.
    QTimer::singleShot(0, [click] {
        click();
        QTimer::singleShot(0, click);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Exactly two queries: one for each click and none extra when the form finally closes.
    EXPECT_EQ(closeQueries, 2);
    EXPECT_FALSE(form.Visible());
}

// ---- application ----

TEST_F(UiTest, CursorGuardPutsThePreviousCursorBackAlsoOnFailure) {
    EXPECT_EQ(Screen().Cursor(), crDefault);
    try {
        // Destroyed when the exception leaves the block, and its destructor is what puts the
        // cursor back.
        ScreenCursorGuard wait(crSQLWait);
        EXPECT_EQ(Screen().Cursor(), crSQLWait);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw rtl::Exception("falha");
    } catch (const rtl::Exception&) {
    }
    EXPECT_EQ(Screen().Cursor(), crDefault);
    // Qt stacks its override cursors, so null shows that the one set by the guard was removed and
    // none is left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UiTest, ScreenAndControlShowTheSameShapeForACursor) {
    const struct {
        // Each cursor is tried on the screen and on a control, as both must lead to the same Qt
        // shape; the two waiting cursors share one.
        TCursor cursor;
        Qt::CursorShape shape;
    } cases[] = {
        {crHourGlass, Qt::WaitCursor},  {crSQLWait, Qt::WaitCursor}, {crHandPoint, Qt::PointingHandCursor},
        {crIBeam, Qt::IBeamCursor},     {crCross, Qt::CrossCursor},  {crNo, Qt::ForbiddenCursor},
        {crArrow, Qt::ArrowCursor},
    };
    Form form;
    auto* panel = new Panel(&form, "Panel1", &form);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.cursor));
        {
            // The block ends the guard before the control is tested, so the application-wide
            // cursor does not carry over.
            ScreenCursorGuard guard(c.cursor);
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), c.shape);
        }
        panel->SetCursor(c.cursor);
        EXPECT_TRUE(panel->Widget()->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(panel->Widget()->cursor().shape(), c.shape);
    }
    // The default lets the control take its container's cursor again.
    panel->SetCursor(crDefault);
    // The attribute marks a widget with a cursor of its own; once it is cleared Qt takes the
    // parent's cursor.
    EXPECT_FALSE(panel->Widget()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(UiTest, TimerTicksRunGuarded) {
    QStringList handled;
    // The handler captures a local of this test; UiTest::TearDown clears it afterwards.
    Application::Instance().OnException = [&](const std::exception& e) { handled << e.what(); };
    Form form;
    auto* timer = new Timer(&form, "Timer1");
    // A minute is far longer than the test runs, so the counted ticks are those made by hand.
    timer->SetInterval(60000);
    EXPECT_TRUE(timer->Running());
    int ticks = 0;
    timer->OnTimer = [&](Component&) {
        // The second tick counts itself and then throws; the error has to reach OnException and
        // not come out of Tick.
        if (++ticks == 2) throw rtl::Exception("tempo");
    };
    timer->Tick();
    timer->Tick();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(handled, QStringList{"tempo"});
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Running());
}

// A timer switched off, or with interval 0, never fires: neither an expiry already on its way nor a
// tick of the test driver runs its handler.
TEST_F(UiTest, ADisabledTimerOrOneWithoutIntervalNeverFires) {
    struct Case {
        const char* what;
        bool enabled;
        int interval;
        // Tells whether the timer must run, and so whether each of the two triggers below may
        // reach the handler.
        bool fires;
    };
    const Case cases[] = {
        {"enabled", true, 1000, true},
        {"switched off", false, 1000, false},
        {"interval 0", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form;
        auto* timer = new Timer(&form, "Timer1");
        int ticks = 0;
        timer->OnTimer = [&](Component&) { ++ticks; };
        timer->SetInterval(c.interval);
        timer->SetEnabled(c.enabled);
        EXPECT_EQ(timer->Running(), c.fires);
        timer->Tick();
        EXPECT_EQ(ticks, c.fires ? 1 : 0);
        // An expiry delivered by the event loop.
        auto* qtimer = timer->findChild<QTimer*>();
        ASSERT_NE(qtimer, nullptr);
        QMetaObject::invokeMethod(qtimer, "timeout");
        EXPECT_EQ(ticks, c.fires ? 2 : 0);
    }
}

// ---- clicks and pop-up menus ----

class ClickTest : public UiTest {
  protected:
    // The base set-up runs first and its tear-down last, around the life of the form. Edit, grid
    // and button are placed at 0, 30 and 60 from the top so that they do not lie on each other.
    void SetUp() override {
        UiTest::SetUp();
        form = new Form(nullptr, "F_Click");
        edit = new Edit(form, "Edit1", form);
        grid = new Edit(form, "Grid1", form);
        grid->SetTop(30);
        button = new Button(form, "B_OK", form);
        button->SetTop(60);
        label = new Label(form, "Label1", form);
        label->SetBounds(100, 0, 80, 20);
        label->SetCaption("Clique");
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    // Plain pointers that SetUp fills anew for each test; TearDown frees the form alone, which the
    // other controls were created on.
    Form* form;
    Edit* edit;
    // An ordinary Edit: what the tests need is a second control that can take the focus and carry
    // a menu.
    Edit* grid;
    Button* button;
    Label* label;
};

TEST_F(ClickTest, AButtonTakesTheFocusFirstAndARefusingExitStopsTheClick) {
    // Takes the error raised by the exit handler below, so it opens no message.
    Application::Instance().OnException = [](const std::exception&) {};
    form->ShowForm();
    edit->SetFocus();
    int clicks = 0;
    button->OnClick = [&](Component&) { ++clicks; };
    // Throwing is how an exit handler refuses: the focus stays on the edit, UserClick returns
    // false and the button's handler does not run.
    edit->OnExit = [](Component&) { throw rtl::Exception("Campo obrigatório"); };
    EXPECT_FALSE(ui::testing::UserClick(*button));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form->ActiveControl(), edit);
    // With the refusal gone, the same click moves the focus and runs the handler once.
    edit->OnExit = nullptr;
    EXPECT_TRUE(ui::testing::UserClick(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ActiveControl(), button);
}

TEST_F(ClickTest, LabelsTakeClicksFromTheMouse) {
    form->ShowForm();
    int clicks = 0, doubles = 0;
    label->OnClick = [&](Component&) { ++clicks; };
    label->OnDblClick = [&](Component&) { ++doubles; };
    int panelClicks = 0;
    auto* panel = new Panel(form, "Panel1", form);
    panel->SetBounds(200, 0, 100, 50);
    auto* onPanel = new Label(form, "Label2", panel);
    onPanel->SetCaption("Sobre o painel");
    panel->OnClick = [&](Component&) { ++panelClicks; };
    // Sends real mouse events to the widget, where UserClick would fire the handler directly. The
    // number of clicks is checked as at least one, since a double click brings presses of its own.
    QTest::mouseClick(label->Widget(), Qt::LeftButton);
    QTest::mouseDClick(label->Widget(), Qt::LeftButton);
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubles, 1);
    // A click on the label inside the panel is the label's, not the panel's.
    QTest::mouseClick(onPanel->Widget(), Qt::LeftButton);
    EXPECT_EQ(panelClicks, 0);
    // Aimed at the far corner of the 100x50 panel, to hit the panel and not the label on it.
    QTest::mouseClick(panel->Widget(), Qt::LeftButton, {}, QPoint(95, 45));
    EXPECT_EQ(panelClicks, 1);
}

TEST_F(ClickTest, APopupMenuCarriedByAControlAnswersOnlyThere) {
    form->ShowForm();
    QStringList fired;
    auto* formMenu = new PopupMenu(form, "PopupMenu1");
    // Both menus use Ins, so what the key does depends on which control has the focus and which
    // menu that control carries.
    formMenu->AddItem("Novo1", "&Novo", "Ins", [&](Component& s) { fired << s.Name(); });
    form->SetPopupMenu(formMenu);
    auto* childMenu = new PopupMenu(form, "PopupMenu2");
    childMenu->AddItem("Adiciona1", "&Adiciona", "Ins", [&](Component& s) { fired << s.Name(); });
    childMenu->AddItem("Modifica1", "&Modifica", "Enter", [&](Component& s) { fired << s.Name(); });
    grid->SetPopupMenu(childMenu);

    edit->SetFocus();
    // Expected order: Ins on the edit runs the form's menu, Enter there runs nothing, then Ins and
    // Enter on the grid run the two items of its own menu.
    ui::testing::PressKey(*edit, Qt::Key_Insert);
    ui::testing::PressKey(*edit, Qt::Key_Return);  // Enter belongs to the grid's menu only
    grid->SetFocus();
    ui::testing::PressKey(*grid, Qt::Key_Insert);
    ui::testing::PressKey(*grid, Qt::Key_Return);
    EXPECT_EQ(fired, (QStringList{"Novo1", "Adiciona1", "Modifica1"}));

    // A menu nobody carries answers anywhere on its form.
    grid->SetPopupMenu(nullptr);
    edit->SetFocus();
    form->SetPopupMenu(nullptr);
    ui::testing::PressKey(*edit, Qt::Key_Return);
    EXPECT_EQ(fired.last(), "Modifica1");
}

// The class name is a text kept apart from the C++ type. Looking a control up needs both type and
// name to match: the name CurrencyEdit1 exists, but not as a cxDBDateEdit.
TEST_F(ClickTest, EditorsKeepTheirClassicClassNames) {
    auto* date = new cxDBDateEdit(form, "cxDBDateEdit1", form);
    auto* calc = new CurrencyEdit(form, "CurrencyEdit1", form);
    EXPECT_EQ(date->ClassName(), "TcxDBDateEdit");
    EXPECT_EQ(calc->ClassName(), "TCurrencyEdit");
    EXPECT_NE(dynamic_cast<DBDateEdit*>(date), nullptr);
    EXPECT_EQ(form->findChild<cxDBDateEdit*>("cxDBDateEdit1"), date);
    EXPECT_EQ(form->findChild<cxDBDateEdit*>("CurrencyEdit1"), nullptr);
}

TEST_F(ClickTest, SplitterResizesTheControlBesideIt) {
    auto* left = new Panel(form, "Panel1", form);
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* split = new Splitter(form, "Splitter1", form);
    split->SetAlign(alLeft);
    form->ShowForm();
    // Docks the panel and the splitter at the left before the splitter is asked which control it
    // resizes.
    form->AlignControls();
    ASSERT_EQ(split->ResizedControl(), left);
    // 100 and 40 make 140. The move by -500 would then give -360, and the width stops at the
    // splitter's minimum size.
    split->MoveBy(40);
    EXPECT_EQ(left->Width(), 140);
    split->MoveBy(-500);
    EXPECT_EQ(left->Width(), split->MinSize());
}

}  // namespace
