/*
 * Stands in for the user in screen tests: a ScriptedDialogs object installs itself as the dialog
 * service and answers each dialog from a script written beforehand. Plain dialogs and pop-up menus
 * draw on one queue of replies, modal forms on handlers kept by form name. Calls are recorded
 * before they are answered, so a test can look at what was asked even when the script had no
 * reply. Script and screen must agree both ways: a dialog without a reply fails the test, and so
 * does a reply left over at destruction. The free functions after the class act as mouse and
 * keyboard, with the checks a real user would run into, such as hidden or disabled controls.
 */
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

#ifdef CORVANA_UI_TESTING_HOSTDB
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/OpenTransactions.h"
#endif

namespace ui::testing {

namespace {
// A dialog waits for the clerk: while it does, no session of this process may hold the installation's
// write transaction, or every other clerk's save waits (and fails) behind the one answer.
void CheckNoWriteHeld(const QString& described) {
#ifdef CORVANA_UI_TESTING_HOSTDB
    // Adds one failure for each session that holds a write transaction and lets the dialog go on.
    // Without a known first statement, the text tells an open transaction from one whose commits
    // are held back.
    for (const auto& c : hostdb::writeTransactions()) {
        QString startedBy = hostdb::transactionStartedBy(*c);
        if (startedBy.isEmpty())
            startedBy = c->inTransaction() ? QStringLiteral("(no statement)") : QStringLiteral("(its commits held)");
        ADD_FAILURE() << "dialog opened while the session on " << c->path().toStdString()
                      << " holds a write transaction, begun by: " << startedBy.toStdString() << "; the dialog: "
                      << described.toStdString();
    }
#else
    (void)described;
#endif
}
}  // namespace

// Keeps the service that was active before, so objects can be nested: an inner one takes over and
// hands back when it ends. They must therefore end in the reverse order of their creation.
ScriptedDialogs::ScriptedDialogs() {
    previous_ = SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // The former service goes back first, then the leftovers are reported. Handlers set by
    // OnEveryModal are not counted, as they may run any number of times, or none.
    SetDialogService(previous_);
    if (!replies_.empty()) ADD_FAILURE() << replies_.size() << " scripted dialog answer(s) never used";
    for (auto& [cls, handlers] : modal_)
        if (!handlers.empty()) ADD_FAILURE() << "modal form " << cls.toStdString() << " was never shown";
}

void ScriptedDialogs::Answer(int modalResult) {
    replies_.push_back(Reply(Reply::Message, modalResult));
}
// Goes to the front of the queue, so of two calls in a row the later one answers first.
void ScriptedDialogs::AnswerNext(int modalResult) {
    replies_.push_front(Reply(Reply::Message, modalResult));
}
// The handler runs when its question is asked and its return value is the answer, so it can look
// at the call or at the state of the screen at that moment.
void ScriptedDialogs::AnswerBy(std::function<int(const DialogCall&)> handler) {
    Reply r(Reply::Message);
    r.by = std::move(handler);
    replies_.push_back(r);
}
void ScriptedDialogs::AnswerInput(const QString& value) {
    Reply r(Reply::Input);
    r.value = value;
    replies_.push_back(r);
}
// Cancelling takes a queued reply as well: an input box with no reply also returns false, but
// fails the test.
void ScriptedDialogs::CancelInput() {
    Reply r(Reply::Input);
    r.ok = false;
    replies_.push_back(r);
}
// A single path is a list of one; open, save and folder dialogs all draw on replies of this kind.
void ScriptedDialogs::AnswerFile(const QString& path) {
    AnswerFiles(QStringList{path});
}
void ScriptedDialogs::AnswerFiles(const QStringList& paths) {
    Reply r(Reply::File);
    r.files = paths;
    replies_.push_back(r);
}
void ScriptedDialogs::CancelFile() {
    Reply r(Reply::File);
    r.ok = false;
    replies_.push_back(r);
}
void ScriptedDialogs::AnswerPrint(const PrintChoice& choice) {
    Reply r(Reply::Print);
    r.print = choice;
    replies_.push_back(r);
}
void ScriptedDialogs::CancelPrint() {
    Reply r(Reply::Print);
    r.ok = false;
    replies_.push_back(r);
}

void ScriptedDialogs::ChoosePopupItem(const QString& caption) {
    Reply r(Reply::Popup);
    r.value = caption;
    replies_.push_back(r);
}
void ScriptedDialogs::ClosePopup() {
    Reply r(Reply::Popup);
    r.ok = false;
    replies_.push_back(r);
}

// Handlers of one key run in the order given, each once. The key may be the form's class or its
// object name, since RunModal looks up both.
void ScriptedDialogs::OnModal(const QString& formClass, std::function<int(Form&)> handler) {
    modal_[formClass].push_back(std::move(handler));
}

// One handler per key, and a second call replaces the first. It serves as the fallback once the
// one-time handlers of that key are used up.
void ScriptedDialogs::OnEveryModal(const QString& formClass, std::function<int(Form&)> handler) {
    everyModal_[formClass] = std::move(handler);
}

// The texts of the message boxes in the order they opened, answered or not; input boxes, files,
// menus and forms are left out.
QStringList ScriptedDialogs::Texts() const {
    QStringList out;
    for (const DialogCall& c : calls_)
        if (c.kind == DialogKind::MessageDlg || c.kind == DialogKind::MessageBox ||
            c.kind == DialogKind::ShowMessage)
            out << c.text;
    return out;
}

std::vector<DialogCall> ScriptedDialogs::CallsOf(DialogKind kind) const {
    std::vector<DialogCall> out;
    for (const DialogCall& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

// Points into the recorded calls, not to a copy, so it must not outlive this object. Null when no
// message box has opened.
const DialogCall* ScriptedDialogs::LastMessage() const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->kind == DialogKind::MessageDlg || it->kind == DialogKind::MessageBox ||
            it->kind == DialogKind::ShowMessage)
            return &*it;
    return nullptr;
}

// Drops the queued replies; handlers for modal forms stay and are still missed if they never run.
void ScriptedDialogs::DiscardAnswers() {
    replies_.clear();
}

// Counts queued replies and one-time modal handlers, the same two that the destructor complains
// about.
int ScriptedDialogs::Pending() const {
    int n = int(replies_.size());
    for (auto& [cls, handlers] : modal_) n += int(handlers.size());
    return n;
}

// Gives, for example, InputQuery [Quantidade] "Informe:", with buttons and form class added when
// the call has them. Tests compare failure messages with this text.
QString ScriptedDialogs::Describe(const DialogCall& call) {
    QString s = DialogKindName(call.kind) + QStringLiteral(" [") + call.caption + QStringLiteral("] \"") +
                call.text + QLatin1Char('"');
    if (!call.buttons.Empty()) s += QStringLiteral(" buttons ") + call.buttons.ToString();
    if (!call.formClass.isEmpty()) s += QStringLiteral(" form ") + call.formClass;
    return s;
}

// The common path for input, file, print and pop-up replies. Only the front of the queue is looked
// at: a reply of another kind stays there, the dialog is refused, and no later reply is searched
// for. The call is recorded first, so it is on record either way.
bool ScriptedDialogs::Take(Reply::Kind kind, const DialogCall& call, const char* what, Reply& out) {
    calls_.push_back(call);
    CheckNoWriteHeld(Describe(call));
    if (replies_.empty() || replies_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << what << ": " << Describe(call).toStdString();
        return false;
    }
    out = replies_.front();
    replies_.pop_front();
    return true;
}

// Does not go through Take, because a message box also has to match its buttons and a plain OK box
// may answer itself.
int ScriptedDialogs::Message(const DialogCall& call) {
    calls_.push_back(call);
    CheckNoWriteHeld(Describe(call));
    // A handler is kept for a real question: a box with OK as its single button passes it by and
    // is answered further down.
    if (!replies_.empty() && replies_.front().kind == Reply::Message && replies_.front().by &&
        call.buttons != MsgDlgButtons{mbOK}) {
        // Taken out and removed from the queue before it runs, so a handler that opens another box
        // or queues another answer finds the queue already moved on.
        const auto by = std::move(replies_.front().by);
        replies_.pop_front();
        return by(call);
    }
    if (!replies_.empty() && replies_.front().kind == Reply::Message && !replies_.front().by) {
        // A fixed answer is used if one of the box's buttons gives that result. With mrYes queued,
        // a Yes/No box takes it, while an OK box leaves it in the queue for the next question.
        const int r = replies_.front().result;
        bool offered = false;
        for (TMsgDlgBtn b :
             {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll})
            if (call.buttons.Contains(b) && ModalResultOf(b) == r) offered = true;
        if (offered) {
            replies_.pop_front();
            return r;
        }
    }
    // Reached by an OK box that took nothing from the queue, so notices need no scripted answer.
    if (call.buttons == MsgDlgButtons{mbOK}) return mrOk;
    ADD_FAILURE() << "unexpected dialog: " << Describe(call).toStdString();
    // After the failure the screen still needs a result to go on with: the box's default, or
    // cancel if it has none.
    return call.defaultResult != mrNone ? call.defaultResult : mrCancel;
}

// The value is written only after a reply that accepts; when cancelled or refused, the caller's
// text stays as it was.
bool ScriptedDialogs::Input(const DialogCall& call, QString& value) {
    Reply r(Reply::Input);
    if (!Take(Reply::Input, call, "input box", r) || !r.ok) return false;
    value = r.value;
    return true;
}

bool ScriptedDialogs::File(const DialogCall& call, QStringList& files) {
    Reply r(Reply::File);
    if (!Take(Reply::File, call, "file dialog", r) || !r.ok) return false;
    files = r.files;
    return true;
}

bool ScriptedDialogs::Print(const DialogCall& call, PrintChoice& choice) {
    Reply r(Reply::Print);
    if (!Take(Reply::Print, call, "print dialog", r) || !r.ok) return false;
    choice = r.print;
    return true;
}

// Called in place of the modal loop: finds the handler for the form, runs it as the user's session
// with the form, and sees that the form is closed at the end.
void ScriptedDialogs::RunModal(Form& form) {
    DialogCall call;
    call.kind = DialogKind::Modal;
    call.caption = form.Caption();
    call.formClass = form.ClassName();
    call.form = &form;
    calls_.push_back(call);
    // What the form saves while it is open is its own business; what was pending when it opened waits
    // for the clerk with it.
    CheckNoWriteHeld(Describe(call));

    // By class name, else by the form's object name ("F_Filtro").
    std::function<int(Form&)> handler;
    // The class name is tried first with both its kinds of handler, then the object name. A
    // lasting handler under the class therefore comes before a one-time handler under the object
    // name.
    for (const QString& key : {call.formClass, form.Name()}) {
        auto it = modal_.find(key);
        if (it != modal_.end() && !it->second.empty()) {
            // Removed from its queue before it runs, so a second form of the same class opened
            // from inside the handler gets the next one.
            handler = std::move(it->second.front());
            it->second.pop_front();
        } else if (auto every = everyModal_.find(key); every != everyModal_.end()) {
            handler = every->second;
        }
        if (handler) break;
    }
    if (!handler) {
        ADD_FAILURE() << "unexpected modal form: " << Describe(call).toStdString();
        // Ends the form as cancelled, so the code that opened it can return.
        form.AbortModal(mrCancel);
        return;
    }
    int result = mrNone;
    // An exception in the handler goes through Guard, the application's own handling, and result
    // stays mrNone.
    Application::Instance().Guard([&] { result = handler(form); });
    // The handler may already have closed the form, for instance by clicking its OK button; its
    // return value is then not used.
    if (!form.Modal()) return;
    // Returning a result works like pressing a button that carries it, while mrNone keeps what the
    // form has set itself. The form then decides on closing, and it may refuse.
    if (result != mrNone) form.SetModalResult(result);
    Application::Instance().Guard([&] { form.CheckModalClose(); });
    // A form still open at this point would leave its caller waiting, so it is reported and ended
    // as cancelled.
    if (form.Modal()) {
        ADD_FAILURE() << "modal form " << call.formClass.toStdString()
                      << " still open after its test handler";
        form.AbortModal(mrCancel);
    }
}

void ScriptedDialogs::Popup(PopupMenu& menu, const QPoint&) {
    DialogCall call;
    call.kind = DialogKind::PopupMenu;
    call.caption = menu.Name();
    // Records the visible captions, without separator lines, as the user would read them. Joined
    // with "|" they also serve as the text in the failure messages.
    for (int i = 0; i < menu.Items().Count(); ++i) {
        MenuItem* item = menu.Items().Items(i);
        if (item->Visible() && !item->IsLine()) call.items << item->Caption();
    }
    call.text = call.items.join(QLatin1Char('|'));
    Reply r(Reply::Popup);
    if (!Take(Reply::Popup, call, "pop-up menu", r) || !r.ok) return;
    MenuItem* item = menu.Items().Find(r.value);
    // The item must exist, be visible and be enabled together with the menus above it; otherwise
    // the test fails and nothing is triggered.
    if (!item || !item->Visible()) {
        ADD_FAILURE() << "pop-up menu " << call.caption.toStdString() << " offers no item \""
                      << r.value.toStdString() << "\": " << call.text.toStdString();
        return;
    }
    if (!item->EnabledChain()) {
        ADD_FAILURE() << "item \"" << r.value.toStdString() << "\" of pop-up menu "
                      << call.caption.toStdString() << " is disabled";
        return;
    }
    item->Action()->trigger();
}

void UiTest::SetUp() {
    // Cleared before and after each test: a handler often captures local variables of the test
    // that set it, which are gone by the time the next one runs.
    Application::Instance().OnException = nullptr;
}

void UiTest::TearDown() {
    Application::Instance().OnException = nullptr;
}

// Returns whether the click took effect. The control must be showing and enabled, and so must each
// of its parents, since a control in a disabled container takes no clicks.
bool UserClick(Control& control) {
    if (!control.Showing() || !control.Enabled()) return false;
    for (Control* p = control.Parent(); p; p = p->Parent())
        if (!p->Enabled()) return false;
    // A control that takes the focus gets it first; an exit handler that refuses stops the click.
    if (control.IsFocusable() && control.CanFocus() && !control.Focused()) {
        // The focus change runs the exit handler of the control being left. If that handler raises
        // an error the focus stays there, which is what the test after this line finds.
        UserFocus(control);
        if (!control.Focused()) return false;
    }
    // A Qt button goes through its own click, so toggling and its signals happen as well; other
    // controls have OnClick fired directly.
    if (auto* b = qobject_cast<QAbstractButton*>(control.Widget())) {
        b->click();
        return true;
    }
    Control::Guarded([&] { Control::Fire(control.OnClick, control); });
    return true;
}

bool UserDblClick(Control& control) {
    if (!control.Showing() || !control.Enabled()) return false;
    // Fires the handler directly, without a mouse event and without moving the focus.
    Control::Guarded([&] { Control::Fire(control.OnDblClick, control); });
    return true;
}

// True means the click landed, even when no menu opened because the control carries none. If one
// opens, the script needs a reply for it.
bool UserRightClick(Control& control) {
    if (!control.Showing() || !control.Enabled()) return false;
    for (Control* p = control.Parent(); p; p = p->Parent())
        if (!p->Enabled()) return false;
    if (control.IsFocusable() && control.CanFocus() && !control.Focused()) {
        UserFocus(control);
        if (!control.Focused()) return false;
    }
    QWidget* w = control.Widget();
    if (!w) return false;
    // Without a pop-up menu of ours the toolkit's own editing menu would open: tests leave it out.
    if (!control.GetPopupMenu()) return true;
    // The click lands on what the user sees: a scrolling control's viewport.
    QWidget* target = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    const QPoint pos = target->rect().center();
    // The position is given both in the target and on the screen, as for a real mouse. sendEvent
    // delivers it at once, so the handling is over when the function returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    return true;
}

// Gives no result, because a refused change is caught by Guarded; callers ask Focused()
// afterwards.
void UserFocus(Control& control) {
    Form* f = control.ParentForm();
    if (!f) return;
    Control::Guarded([&] { f->FocusControl(&control); });
}

namespace {
// Finds the widget that really receives the keys: for a form its active control, or the form if
// there is none; for an editable combo box the line edit inside it.
QWidget* KeyTarget(Control& control) {
    if (auto* f = dynamic_cast<Form*>(&control)) {
        if (Control* ac = f->ActiveControl()) return ac->Widget();
        return f->Widget();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control.Widget()))
        if (combo->lineEdit()) return combo->lineEdit();
    return control.Widget();
}
}  // namespace

void UserType(Control& control, const QString& text) {
    // The focus moves first, because the enter handlers may change which widget takes the keys.
    if (control.CanFocus() && !control.Focused()) UserFocus(control);
    QWidget* w = KeyTarget(control);
    if (!w) return;
    for (QChar ch : text) {
        // A line break becomes the Return key: "ab\n" is typed as a, b and Return. Each break
        // character counts, so "\r\n" presses Return twice.
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString(ch));
    }
}

// Unlike UserType, leaves the focus where it is and sends the key straight to the control's
// widget.
void PressKey(Control& control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* w = KeyTarget(control);
    if (w) QTest::keyClick(w, key, modifiers);
}

void UserMoveWindow(Form& form, int left, int top) {
    // A window that is not on screen cannot be dragged, so the call then does nothing.
    if (QWidget* w = form.Widget(); w && w->isVisible()) w->move(left, top);
}

void UserChoose(MenuItem& item) {
    // A disabled or hidden item is ignored without a failure, as a user could not pick it.
    if (!item.EnabledChain() || !item.Visible()) return;
    item.Action()->trigger();
}

bool UserSelectItem(CustomComboBox& combo, int index) {
    if (!combo.Showing() || !combo.Enabled() || index < 0 || index >= combo.Combo()->count()) return false;
    if (combo.CanFocus() && !combo.Focused()) {
        UserFocus(combo);
        if (!combo.Focused()) return false;
    }
    combo.Combo()->setCurrentIndex(index);
    // Qt sends activated for a choice made by the user, not for setCurrentIndex, so it is sent by
    // hand. It follows the index change so that handlers read the new item, and it also goes out
    // when the same item is chosen again.
    emit combo.Combo()->activated(index);
    return true;
}

bool UserChooseItem(CustomRadioGroup& group, int index) {
    // No button for the index means there is no such item, and the choice is refused before the
    // focus moves.
    QAbstractButton* b = group.ItemButton(index);
    if (!b || !group.Showing() || !group.Enabled()) return false;
    if (group.CanFocus() && !group.Focused()) {
        UserFocus(group);
        if (!group.Focused()) return false;
    }
    b->click();
    return true;
}

bool UserSelectTab(PageControl& pages, TabSheet& page) {
    if (!pages.Showing() || !pages.Enabled() || !page.TabVisible()) return false;
    pages.Tabs()->setCurrentWidget(page.Widget());
    // Reads the active page back, so the result is false if the switch did not hold.
    return pages.ActivePage() == &page;
}

// CORVANA_TEST_OUTPUT names the directory; unset or empty, a folder under the system's temporary
// path is used. mkpath creates missing parents and accepts a directory that already exists.
QString OutputDir() {
    QString dir = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::tempPath() + QStringLiteral("/corvana-test-output");
    QDir().mkpath(dir);
    return dir;
}

}  // namespace ui::testing
