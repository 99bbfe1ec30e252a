#pragma once
// The application object: owner of the library-wide objects, the exception handler every event runs
// under, the screen cursor and the hidden main window that modal screens hang from.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"

namespace ui {

class Form;
class Control;

class Application : public Component {
    Q_OBJECT
  public:
    // The one application object of the process. Needs a QApplication.
    static Application& Instance();
    // Frees the owned objects and the main window; call before the QApplication goes away.
    static void Shutdown();

    QString ClassName() const override { return QStringLiteral("TApplication"); }

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Application-wide exception handler. When none is set, the exception's message is shown in a
    // message box.
    std::function<void(const std::exception&)> OnException;

    // Sees every form rendered to a picture before it is drawn (the tests check its layout there).
    std::function<void(Form&)> OnRender;

    // Hands an exception to OnException; Abort is dropped silently. Never throws.
    void HandleException(const std::exception& e);
    // Runs an action the way the event loop runs an event: nothing escapes.
    void Guard(const std::function<void()>& action);
    // Shows an exception's message (what the application does without a handler).
    void ShowException(const std::exception& e);

    void ProcessMessages();
    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }

    // The hidden main window, created on first use.
    QWidget* MainWindow();
    bool HasMainWindow() const { return mainWindow_ != nullptr; }

    // Screen.Cursor.
    TCursor ScreenCursor() const { return screenCursor_; }
    void SetScreenCursor(TCursor cursor);

    // Application.MessageBox.
    int MessageBox(const QString& text, const QString& caption, unsigned flags = MB_OK) {
        return ui::MessageBox(text, caption, flags);
    }

    // Forms currently shown modally, innermost last.
    const std::vector<Form*>& ModalForms() const { return modalForms_; }
    Form* ActiveForm() const;

    // Number of exceptions handed to the handler or shown (tests).
    int HandledCount() const { return handledCount_; }

  private:
    friend class Form;
    friend class Control;
    Application();
    ~Application() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool KeyReleased(QObject* watched, class QKeyEvent* event);
    void PushModal(Form* f) { modalForms_.push_back(f); }
    void PopModal(Form* f);

    QString title_;
    QPointer<QWidget> mainWindow_;
    TCursor screenCursor_ = crDefault;
    bool cursorOverridden_ = false;
    bool terminated_ = false;
    bool inHandler_ = false;
    int handledCount_ = 0;
    std::vector<Form*> modalForms_;
    // The key event being dispatched: Qt hands an unhandled key on to the parent widgets, which
    // must not see it as a key of their own.
    const QEvent* keyEvent_ = nullptr;
    QPointer<QWidget> keyReceiver_;
    int keyCode_ = 0;
    quint64 keyTime_ = 0;
    const QEvent* releaseEvent_ = nullptr;
    quint64 releaseTime_ = 0;
};

// Screen: the cursor over every window, the screen's size and the active form.
class ScreenObject {
  public:
    TCursor Cursor() const { return Application::Instance().ScreenCursor(); }
    void SetCursor(TCursor cursor) { Application::Instance().SetScreenCursor(cursor); }
    int Width() const;
    int Height() const;
    Form* ActiveForm() const { return Application::Instance().ActiveForm(); }
};
ScreenObject& Screen();

// Screen.Cursor := crHourGlass for a scope; the previous cursor comes back at the end, also on failure.
class ScreenCursorGuard {
  public:
    explicit ScreenCursorGuard(TCursor cursor = crHourGlass);
    ~ScreenCursorGuard();
    ScreenCursorGuard(const ScreenCursorGuard&) = delete;
    ScreenCursorGuard& operator=(const ScreenCursorGuard&) = delete;

  private:
    TCursor previous_;
};

}  // namespace ui
