#pragma once
// The base of every screen: a top-level window owning its components by their system names, shown
// modelessly or modally, with the classic form events, key preview and the focused control.

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"

class QEventLoop;

namespace ui {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCloseQueryEvent = std::function<void(Component& sender, bool& canClose)>;
using TCloseEvent = std::function<void(Component& sender, TCloseAction& action)>;
// A shortcut key (TShortCut of Menus.h) the form may take before its menus do.
using TShortCutEvent = std::function<void(int shortCut, bool& handled)>;

// How the shells treat Enter in a memo: moving on, or leaving the key to the memo.
enum class EnterInMemo { Next, Keep };

class Form : public WinControl {
    Q_OBJECT
  public:
    explicit Form(Component* owner = nullptr, const QString& name = QString());
    ~Form() override;

    QString ClassName() const override { return QStringLiteral("TForm"); }

    // Runs OnCreate; the derived class calls it once its components are built. Exceptions of the
    // handler reach the caller (a screen that fails to build is not shown).
    void Create();

    QString Caption() const override;
    void SetCaption(const QString& caption) override;

    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int w) { SetWidth(w); }
    void SetClientHeight(int h) { SetHeight(h); }

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }

    void SetVisible(bool visible) override;
    // Shows modelessly: OnShow, focus, OnActivate.
    void ShowForm() { SetVisible(true); }
    // Shows modally through the dialog service and returns the modal result.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result closes a modal form (after its close query) once the current event is done.
    void SetModalResult(int result);
    // Closes the form: a modal form gets the result mrCancel, a modeless one runs the close query and
    // OnClose and then hides or frees itself as the handler says.
    void Close();
    // OnCloseQuery; true when the form may close.
    bool CloseQuery();
    // Frees the form once the current event is done.
    void Release();
    bool Active() const;

    // The focused control of the form. Clearing it runs the pending exit handler of the control
    // that had the focus; that handler's exception reaches the caller and the control stays focused.
    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // Moves the focus from current to the next (or previous) control in tab order.
    void SelectNext(Control* current, bool forward, bool checkTabStop);
    Control* FindNextControl(Control* current, bool forward, bool checkTabStop) const;
    // Focus change for control (exit of the old, enter of the new). Raises when it cannot focus.
    void FocusControl(Control* control);

    // Enter as Tab, the way the base shells handle it in their key-press handler:
    // in a data grid the selected column moves right (wrapping) and the key passes on; in a memo
    // the key moves on or stays with the memo; elsewhere the key is consumed and focus moves on.
    // With onlyWithFocus nothing happens unless a control has the focus, and a failure while
    // moving the focus is ignored.
    void EnterAsTab(QChar& key, EnterInMemo memo, bool onlyWithFocus = false);

    // Key handling as the event loop does it for a key on `target` (a control of this form, or null
    // for the form itself): menu shortcuts, Tab, then key preview and the control's handlers.
    // Returns true when the key was consumed. Exceptions reach the caller.
    bool HandleKey(Control* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                   QString* changedText = nullptr);
    // A key released on target: key preview and the control's OnKeyUp. True when consumed.
    bool HandleKeyUp(Control* target, int qtKey, Qt::KeyboardModifiers modifiers);
    // Fires the menu item whose shortcut this is; true when one did. Searched in order: the pop-up
    // menus of the focused control and its parents up to the form, OnShortCut (a key it handles
    // goes no further), the form's main menu, then the form's pop-up menus that no control carries.
    bool IsShortCut(int shortCut, Control* focused = nullptr);
    class MainMenu* Menu() const {
        return menu_;
    }
    void SetMenu(class MainMenu* menu) { menu_ = menu; }

    // Renders the form (offscreen) to an image or a PNG file. Application::OnRender sees the form first.
    QImage Render();
    bool RenderToPng(const QString& path);
    // Two controls the screen places over each other on purpose (the screen says why where it calls
    // this); the layout check of the tests lets that pair be.
    void AllowOverlap(const QString& first, const QString& second) { allowedOverlaps_.emplace_back(first, second); }
    const std::vector<std::pair<QString, QString>>& AllowedOverlaps() const { return allowedOverlaps_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnResize;
    // The window moved (dragged by the user or placed by code). A move the handler makes itself is not
    // reported again while it runs.
    TNotifyEvent OnMove;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TShortCutEvent OnShortCut;

    // The modal machinery the dialog services drive.
    // Ends a modal run if ModalResult is set and the close query and OnClose allow it.
    void CheckModalClose();
    // Ends the modal run at once with a result (no close query).
    void AbortModal(int result);
    QEventLoop* ModalLoop() const { return modalLoop_; }
    void SetModalLoop(QEventLoop* loop) { modalLoop_ = loop; }

    // From the window: the user closed it with the title-bar button.
    void WindowCloseRequest();
    // From the window: it moved.
    void WindowMoved();
    // From the application's focus tracking: the user moved the focus into control.
    void UserFocusChanged(Control* control);
    // The user's last move of the focus into control was refused and nothing moved since.
    bool FocusRefused(Control* control) const {
        return control && refusedFocus_ == control && refusedGeneration_ == focusGeneration_;
    }

  protected:
    void BeforeDestruction() override;
    bool IsFocusable() const override { return false; }

  private:
    void FocusFirst();
    void Center();
    void ApplyWindowFlags();
    void EndModal();
    // Runs the exit handler of the control losing the focus; true when the handler moved the
    // focus itself (back to its control or on to another one), which then wins.
    bool RunExit(Control* old);

    TPosition position_ = poScreenCenter;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool modal_ = false;
    bool closing_ = false;
    bool destroyRun_ = false;
    bool releasePending_ = false;
    bool moving_ = false;
    int modalResult_ = mrNone;
    Control* activeControl_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    class MainMenu* menu_ = nullptr;
    bool focusing_ = false;
    int focusGeneration_ = 0;
    // The control whose exit handler runs: it is already being left, so a focus move made by that
    // handler does not run the handler again.
    Control* exiting_ = nullptr;
    Control* refusedFocus_ = nullptr;
    int refusedGeneration_ = -1;
    std::vector<std::pair<QString, QString>> allowedOverlaps_;

    friend class Control;
};

}  // namespace ui
