/*
 * Drives a top-level window through showing, modal runs, closing, focus changes and keyboard
 * dispatch. Window events enter through a private QWidget subclass that looks its form up and
 * calls back into it. A modal run is steered by modal_ and modalResult_: setting a result leads to
 * CheckModalClose, which asks the close handlers and then ends the loop that ShowModal waits in.
 * Focus is tracked in activeControl_ separately from Qt's own focus; focusing_ marks changes the
 * form makes itself, and focusGeneration_ shows whether an exit handler moved the focus while it
 * ran.
 */
#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {
// The window of a form: hands the title-bar close and resizes to the form.
class FormWidget : public QWidget {
  public:
    FormWidget() : QWidget(Application::Instance().MainWindow(), Qt::Window) {}

  protected:
    // Ignoring the event keeps Qt from hiding the window on its own. Close then decides, so
    // OnCloseQuery and OnClose can still refuse.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (auto* f = dynamic_cast<Form*>(Control::FromWidget(this))) f->WindowCloseRequest();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (auto* f = dynamic_cast<Form*>(Control::FromWidget(this)))
            if (f->OnResize) Control::Guarded([f] { Control::Fire(f->OnResize, *f); });
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (auto* f = dynamic_cast<Form*>(Control::FromWidget(this))) f->WindowMoved();
    }
};
}  // namespace

// The form starts hidden through SetVisibleState rather than SetVisible, so construction fires no
// OnHide.
Form::Form(Component* owner, const QString& name) : WinControl(owner, new FormWidget(), name) {
    SetVisibleState(false);
    InitColor(clBtnFace);
    widget_->resize(400, 300);
    ApplyWindowFlags();
}

// destroying_ is set first because the teardown below can still cause window events, and
// WindowMoved checks it. A running modal loop is told to quit so that it does not go on for a form
// that is gone. The components are destroyed here, while the members of Form still exist, and not
// later in the base destructor.
Form::~Form() {
    destroying_ = true;
    activeControl_ = nullptr;
    if (modal_) {
        modal_ = false;
        if (modalLoop_) modalLoop_->quit();
    }
    Application::Instance().PopModal(this);
    DestroyComponents();
}

void Form::WindowMoved() {
    if (!OnMove || moving_ || destroying_) return;
    // A handler that puts the window back in place moves it again: that move is its own, not the user's.
    moving_ = true;
    // Clears moving_ on every way out, an exception included; if it stayed set, OnMove would never
    // fire again.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{moving_};
    Guarded([this] { Fire(OnMove, *this); });
}

// The flag is set before the handler runs, so a second call, even one made from inside OnDestroy,
// does nothing.
void Form::BeforeDestruction() {
    if (destroyRun_) return;
    destroyRun_ = true;
    if (OnDestroy) Guarded([this] { Fire(OnDestroy, *this); });
}

void Form::Create() {
    Fire(OnCreate, *this);
}

QString Form::Caption() const {
    return widget_ ? widget_->windowTitle() : Control::Caption();
}

void Form::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) widget_->setWindowTitle(caption);
}

void Form::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void Form::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

// While the form is hidden the state is only stored; SetVisible applies it when the window is
// shown.
void Form::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (!widget_ || !Visible()) return;
    switch (state) {
        case wsNormal:
            widget_->showNormal();
            break;
        case wsMinimized:
            widget_->showMinimized();
            break;
        case wsMaximized:
            widget_->showMaximized();
            break;
    }
}

// Builds the flags from scratch out of border style and icons. CustomizeWindowHint switches off
// Qt's default title-bar buttons, so only those added here appear: bsDialog with biSystemMenu and
// biMinimize gets a close button but no minimize button. With bsNone the icons are ignored.
void Form::ApplyWindowFlags() {
    if (!widget_) return;
    Qt::WindowFlags f = Qt::Window;
    if (borderStyle_ == bsNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderStyle_ == bsDialog || borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin)
            f |= Qt::Dialog;
        if (borderIcons_ & biSystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((borderIcons_ & biMinimize) && borderStyle_ != bsDialog) f |= Qt::WindowMinimizeButtonHint;
        if ((borderIcons_ & biMaximize) && borderStyle_ != bsDialog) f |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides a visible window, so visibility is read before the call and restored
    // after it.
    bool shown = widget_->isVisible();
    widget_->setWindowFlags(f);
    if (shown) widget_->show();
}

void Form::Center() {
    if (!widget_) return;
    QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    // With an available area of 1920x1040 at the origin, the centre is (959, 519), and a 400x300
    // window goes to (759, 369).
    widget_->move(area.center() - QPoint(widget_->width() / 2, widget_->height() / 2));
}

// Asking for the state the form already has fires no events; a visible form is just raised. On
// showing, position, fixed size and alignment are settled before the window appears. OnShow runs
// before FocusFirst, so a handler can still enable controls or choose the active one.
void Form::SetVisible(bool visible) {
    if (visible == Visible()) {
        if (visible && widget_) widget_->raise();
        return;
    }
    if (visible) {
        // Set before any handler runs, so that code called from OnShow sees the form as visible
        // and focus calls act at once instead of being stored.
        SetVisibleState(true);
        if (position_ == poScreenCenter || position_ == poDesktopCenter || position_ == poMainFormCenter ||
            position_ == poOwnerFormCenter)
            Center();
        if (borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow)
            widget_->setFixedSize(widget_->size());
        AlignControls();
        switch (windowState_) {
            case wsMaximized:
                widget_->showMaximized();
                break;
            case wsMinimized:
                widget_->showMinimized();
                break;
            case wsNormal:
                widget_->show();
                break;
        }
        widget_->activateWindow();
        Fire(OnShow, *this);
        FocusFirst();
        Fire(OnActivate, *this);
    } else {
        // Visible() is still true during OnHide, and a handler that throws leaves the form shown.
        Fire(OnHide, *this);
        SetVisibleState(false);
        if (widget_) widget_->hide();
    }
}

// Tries the preset control first, then the first focusable tab stop, then any focusable control in
// tab order.
void Form::FocusFirst() {
    Control* target = activeControl_;
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
    if (!target) target = FindNextControl(nullptr, true, false);
    // Cleared so that FocusControl runs no exit for a preset control that could not take the
    // focus.
    activeControl_ = nullptr;
    if (target) FocusControl(target);
}

int Form::ShowModal() {
    if (modal_ || Visible()) throw rtl::Exception(QStringLiteral("Não é possível tornar modal uma janela visível"));
    Application& app = Application::Instance();
    // The window stays over the one it was opened from.
    if (Form* under = app.ActiveForm(); under && under != this && under->Widget()) {
        // Asking for winId forces the native window into existence; before that windowHandle() can
        // be null and no transient parent could be set.
        widget_->winId();
        if (widget_->windowHandle() && under->Widget()->windowHandle())
            widget_->windowHandle()->setTransientParent(under->Widget()->windowHandle());
    }
    // Result and modal_ are set before the form is shown, so a Close or SetModalResult call in
    // OnShow already takes the modal path.
    modalResult_ = mrNone;
    modal_ = true;
    app.PushModal(this);
    widget_->setWindowModality(Qt::ApplicationModal);
    // Shared by the normal and the failing way out. The form leaves the modal stack before it is
    // hidden, so OnHide already runs outside the modal run.
    auto finish = [&] {
        app.PopModal(this);
        modal_ = false;
        modalLoop_ = nullptr;
        if (Visible()) {
            try {
                SetVisible(false);
            } catch (...) {
                // An OnHide handler that throws must not keep the form on screen, so it is hidden
                // directly before the exception goes on.
                SetVisibleState(false);
                if (widget_) widget_->hide();
                throw;
            }
        }
        if (widget_) widget_->setWindowModality(Qt::NonModal);
    };
    try {
        SetVisible(true);
        // SetModalResult schedules no check while modalLoop_ is null, so a result set during
        // OnShow is handled here. If the close is accepted, modal_ becomes false and the loop is
        // never entered.
        if (modalResult_ != mrNone) Guarded([this] { CheckModalClose(); });
        if (modal_) Dialogs().RunModal(*this);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // A Release made during the run was only noted. With modal_ now false, this call really
    // schedules the Free.
    if (releasePending_) {
        releasePending_ = false;
        Release();
    }
    // The window underneath becomes active again.
    if (Form* under = app.ActiveForm(); under && under->OnActivate)
        Guarded([under] { Fire(under->OnActivate, *under); });
    return modalResult_;
}

// The check is posted with a zero timer, so the handler that set the result finishes before any
// close handler runs. Qt drops the callback if the form is destroyed first.
void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (modal_ && result != mrNone && modalLoop_)
        QTimer::singleShot(0, this, [this] { Guarded([this] { CheckModalClose(); }); });
}

// closing_ stops close handlers from re-entering this check. A refusal, by CloseQuery or by
// caNone, resets the result to mrNone, so the form stays open and a later result can try again; an
// exception does the same and is passed on. Every other action ends the run, caMinimize included.
void Form::CheckModalClose() {
    if (!modal_ || modalResult_ == mrNone || closing_) return;
    closing_ = true;
    TCloseAction action = caNone;
    try {
        if (CloseQuery()) {
            action = caHide;
            if (OnClose) {
                // Calling a copy lets the handler replace or clear OnClose while it is running.
                TCloseEvent copy = OnClose;
                copy(*this, action);
            }
        }
    } catch (...) {
        closing_ = false;
        modalResult_ = mrNone;
        throw;
    }
    closing_ = false;
    if (action == caNone) {
        modalResult_ = mrNone;
        return;
    }
    // Must come before EndModal: modal_ is still true here, so Release only marks the form and
    // ShowModal frees it afterwards.
    if (action == caFree) Release();
    EndModal();
}

// Ends the run without asking OnCloseQuery or OnClose, so neither can refuse.
void Form::AbortModal(int result) {
    modalResult_ = result;
    EndModal();
}

void Form::EndModal() {
    modal_ = false;
    if (modalLoop_) modalLoop_->quit();
}

// For a modal form this only sets mrCancel; the close handlers run later, from CheckModalClose.
// Otherwise they run right here, and their exceptions reach the caller.
void Form::Close() {
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) {
        TCloseEvent copy = OnClose;
        copy(*this, action);
    }
    switch (action) {
        case caNone:
            break;
        case caHide:
            SetVisible(false);
            break;
        case caMinimize:
            SetWindowState(wsMinimized);
            break;
        case caFree:
            SetVisible(false);
            Release();
            break;
    }
}

bool Form::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) {
        TCloseQueryEvent copy = OnCloseQuery;
        copy(*this, canClose);
    }
    return canClose;
}

void Form::Release() {
    // A modal form is freed once ShowModal has returned, never under its own modal run.
    if (modal_) {
        releasePending_ = true;
        return;
    }
    // Freeing waits for the event loop because the caller may be one of the form's own handlers.
    QTimer::singleShot(0, this, [this] { Free(); });
}

bool Form::Active() const {
    Application& app = Application::Instance();
    return Visible() && app.ActiveForm() == this;
}

void Form::WindowCloseRequest() {
    Guarded([this] { Close(); });
}

// Runs the exit handler of old and returns true when the handler changed the focus itself, in
// which case the caller must drop its own change. Example: moving from A to B takes the generation
// from 4 to 5, and this call makes it 6. If the handler focuses C, it ends at 8, so B is dropped
// and C stays active.
bool Form::RunExit(Control* old) {
    const int generation = ++focusGeneration_;
    Control* const before = exiting_;
    // Marks old as already leaving, so a focus change made by its handler does not run the same
    // exit again. The previous value is put back because exits can nest.
    exiting_ = old;
    try {
        old->DoExit();
    } catch (...) {
        exiting_ = before;
        throw;
    }
    exiting_ = before;
    return focusGeneration_ != generation;
}

// Runs the old control's exit, records the new one, moves Qt's focus and then runs the enter
// handler. If the exit throws, activeControl_ is unchanged. Focusing the control that is already
// active skips the exit but still calls DoEnter.
void Form::FocusControl(Control* control) {
    if (!control) return;
    ++focusGeneration_;  // an exit handler running now sees its focus change overtaken
    if (control != activeControl_) {
        Control* old = activeControl_;
        if (old && old != exiting_) {
            if (RunExit(old)) return;
        }
        ++focusGeneration_;
        activeControl_ = control;
    }
    if (Visible() && control->Widget()) {
        // Moving Qt's focus can be reported back to UserFocusChanged, which ignores it while this
        // is set.
        focusing_ = true;
        control->Widget()->setFocus(Qt::OtherFocusReason);
        focusing_ = false;
    }
    // Handlers run by setFocus may have moved the focus on; then this control is no longer active
    // and gets no enter.
    if (activeControl_ == control) control->DoEnter();
}

// Null takes the focus off every control and gives it to the form's window. On a hidden form the
// control is stored without a CanFocus check, since FocusFirst makes that check when the form
// shows. On a visible form a control that cannot take the focus raises an exception.
void Form::SetActiveControl(Control* control) {
    if (!control) {
        Control* old = activeControl_;
        if (!old) return;
        if (Visible() && old != exiting_) {
            if (RunExit(old)) return;
        }
        activeControl_ = nullptr;
        if (Visible() && widget_) {
            focusing_ = true;
            widget_->setFocus(Qt::OtherFocusReason);
            focusing_ = false;
        }
        return;
    }
    if (control->ParentForm() != this) throw rtl::Exception(QStringLiteral("Controle ativo inválido"));
    if (!Visible()) {
        activeControl_ = control;  // focused when the form shows
        return;
    }
    if (!control->CanFocus())
        throw rtl::Exception(QStringLiteral("Não é possível focar uma janela desabilitada ou invisível"));
    FocusControl(control);
}

// Qt has already moved its focus when this runs, so the form catches up by running exit and enter.
// When the exit throws or sends the focus elsewhere, Qt's focus is put back on the control the
// form holds active.
void Form::UserFocusChanged(Control* control) {
    if (focusing_ || Destroying() || control == activeControl_ || !control->IsFocusable()) return;
    Control* old = activeControl_;
    refusedFocus_ = nullptr;
    Guarded([&] {
        try {
            FocusControl(control);
        } catch (...) {
            // The exit handler refused: the focus stays where it was.
            refusedFocus_ = control;
            // Ties the refusal to the current generation; any later FocusControl on a control
            // makes the two differ.
            refusedGeneration_ = focusGeneration_;
            // old is compared with activeControl_ before it is used, because the exit handler may
            // have changed the active control.
            if (old && activeControl_ == old && old->Widget()) {
                focusing_ = true;
                old->Widget()->setFocus(Qt::OtherFocusReason);
                focusing_ = false;
            }
            throw;
        }
        if (activeControl_ != control) {
            refusedFocus_ = control;
            refusedGeneration_ = focusGeneration_;
        }
        if (activeControl_ != control && activeControl_ && activeControl_->Widget()) {
            focusing_ = true;
            activeControl_->Widget()->setFocus(Qt::OtherFocusReason);
            focusing_ = false;
        }
    });
}

// Walks the tab order as a ring and returns null when no other control qualifies. With four
// controls, forward from index 3 goes to (3 + 1) % 4 = 0, and backward from 0 goes to (0 - 1 + 4)
// % 4 = 3.
Control* Form::FindNextControl(Control* current, bool forward, bool checkTabStop) const {
    std::vector<Control*> list;
    GetTabOrderList(list);
    const int n = int(list.size());
    if (n == 0) return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[size_t(i)] == current) start = i;
    // An unknown or null current starts one step outside the range, so the first control looked at
    // is index 0 going forward and n - 1 going backward.
    if (start < 0) start = forward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i - 1 + n) % n;
        Control* c = list[size_t(i)];
        if (c == current) break;
        if ((!checkTabStop || c->TabStop()) && c->CanFocus()) return c;
    }
    return nullptr;
}

void Form::SelectNext(Control* current, bool forward, bool checkTabStop) {
    if (Control* next = FindNextControl(current, forward, checkTabStop)) FocusControl(next);
}

// Turns Enter into a move to the next tab stop and clears the key so it is not handled again.
// Controls that use Enter themselves, and memos with EnterInMemo::Keep, get the key untouched.
// With onlyWithFocus nothing happens without an active control, and an exception from the focus
// change is swallowed; otherwise it reaches the caller.
void Form::EnterAsTab(QChar& key, EnterInMemo memo, bool onlyWithFocus) {
    if (key != QChar(13)) return;
    Control* focused = activeControl_;
    if (auto* grid = dynamic_cast<ColumnStepper*>(focused)) {
        const int n = grid->StepColumnCount();
        if (n > 0) {
            const int next = grid->SelectedIndex() + 1;
            // Wraps at the end: with three columns and index 2 selected, next is 3 and the
            // selection returns to 0.
            grid->SetSelectedIndex(next < n ? next : 0);
        }
        return;  // the grid still gets the key
    }
    if (dynamic_cast<CustomMemo*>(focused) && memo == EnterInMemo::Keep) return;
    if (focused && focused->HandlesEnter()) return;
    if (onlyWithFocus) {
        if (!focused) return;
        key = QChar();
        try {
            SelectNext(focused, true, true);
        } catch (...) {
        }
        return;
    }
    // Cleared before the move, so the key stays consumed even when an exit handler throws.
    key = QChar();
    SelectNext(focused, true, true);
}

// The nearest menu wins: popup menus from the focused control up through its parents, then
// OnShortCut, then the main menu, then popups attached to nothing. Returns true once something has
// handled the shortcut.
bool Form::IsShortCut(int shortCut, Control* focused) {
    if (shortCut == 0) return false;
    auto fire = [](ui::Menu* menu, int sc) {
        if (!menu) return false;
        MenuItem* item = menu->FindShortCut(sc);
        // A disabled item does not use up the shortcut; the search goes on with the next menu.
        if (!item || !item->EnabledChain()) return false;
        item->Click();
        return true;
    };
    for (Control* c = focused ? focused : activeControl_; c; c = c->Parent())
        if (fire(c->GetPopupMenu(), shortCut)) return true;
    if (!focused && !activeControl_ && fire(GetPopupMenu(), shortCut)) return true;
    if (OnShortCut) {
        bool handled = false;
        TShortCutEvent copy = OnShortCut;
        copy(shortCut, handled);
        if (handled) return true;
    }
    if (fire(menu_, shortCut)) return true;
    for (Component* c : Components()) {
        auto* popup = dynamic_cast<PopupMenu*>(c);
        // A popup attached to a control is left to the parent walk above, so its shortcuts do not
        // fire from elsewhere on the form.
        if (popup && popup->AttachCount() == 0 && fire(popup, shortCut)) return true;
    }
    return false;
}

// Returns true when the key is used up. The order is shortcut, Tab navigation, key down, then key
// press, and each stage can end it. With keyPreview_ the form's handler sees the key before the
// target and may change it or clear it.
bool Form::HandleKey(Control* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                     QString* changedText) {
    const TShiftState shift = ShiftFromQt(modifiers);
    int key = VirtualKeyFromQt(qtKey);
    if (key != 0 && IsShortCut(ShortCutFromKey(key, shift), target)) return true;
    // Qt reports Shift+Tab as Key_Backtab, so both codes are accepted and only an unshifted
    // Key_Tab moves forward. A memo with WantTabs keeps the key.
    if ((qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) && !(shift & (ssCtrl | ssAlt))) {
        auto* memo = dynamic_cast<CustomMemo*>(target);
        if (!memo || !memo->WantTabs()) {
            bool forward = qtKey == Qt::Key_Tab && !(shift & ssShift);
            SelectNext(activeControl_ ? activeControl_ : target, forward, true);
            return true;
        }
    }
    if (key != 0) {
        if (target) {
            if (keyPreview_ && OnKeyDown) {
                TKeyEvent copy = OnKeyDown;
                copy(*this, key, shift);
                if (key == 0) return true;
            }
            if (target->DoKeyDown(key, shift)) return true;
        } else if (DoKeyDown(key, shift)) {
            return true;
        }
    }
    // Text of any other length skips the key press stage, because the handlers take a single
    // QChar.
    if (text.size() == 1) {
        // Ctrl with a letter is its control character (Ctrl+V is 22), whatever text the platform
        // put into the event, so that key handlers see the classic character.
        QChar original = text[0];
        // Ctrl together with Alt is left alone because AltGr can arrive as that pair and must keep
        // its character. The formula only fits A to Z, hence the limit below 128.
        if ((shift & ssCtrl) && !(shift & ssAlt) && original.isLetter() && original.unicode() < 128)
            original = QChar(original.toUpper().unicode() - u'A' + 1);
        QChar ch = original;
        if (target) {
            if (keyPreview_ && OnKeyPress) {
                TKeyPressEvent copy = OnKeyPress;
                copy(*this, ch);
                if (ch.isNull()) return true;
            }
            if (target->DoKeyPress(ch)) return true;
        } else if (DoKeyPress(ch)) {
            return true;
        }
        // Compared with the converted character, so the Ctrl conversion alone is not reported. If
        // a handler turns a into A, changedText receives A and the result is still false.
        if (ch != original && changedText) *changedText = QString(ch);
    }
    return false;
}

bool Form::HandleKeyUp(Control* target, int qtKey, Qt::KeyboardModifiers modifiers) {
    const TShiftState shift = ShiftFromQt(modifiers);
    int key = VirtualKeyFromQt(qtKey);
    if (key == 0) return false;
    // The lambda shares key by reference, so a code changed by the form's preview is what the
    // target's handler receives. Setting it to 0 consumes the key.
    auto fire = [&](Control& sender) {
        if (!sender.OnKeyUp) return false;
        TKeyEvent copy = sender.OnKeyUp;
        copy(sender, key, shift);
        return key == 0;
    };
    if (target && keyPreview_ && fire(*this)) return true;
    return fire(target ? *target : *this);
}

QImage Form::Render() {
    if (!widget_) return QImage();
    // Aligns each parent before its children, since a child's layout depends on the size its
    // parent gave it. This also prepares a form that has not been shown yet.
    std::function<void(Control*)> align = [&](Control* c) {
        c->AlignControls();
        for (Control* child : c->Controls()) align(child);
    };
    align(this);
    widget_->ensurePolished();
    if (Application::Instance().OnRender) {
        // The hook is copied, so it may replace OnRender while it runs.
        const auto hook = Application::Instance().OnRender;
        hook(*this);
    }
    return widget_->grab().toImage();
}

// Returns false both when there is no widget to draw and when the file cannot be written.
bool Form::RenderToPng(const QString& path) {
    QImage image = Render();
    return !image.isNull() && image.save(path, "PNG");
}

}  // namespace ui
