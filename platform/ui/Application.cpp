#include "platform/ui/Application.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {
Application* g_app = nullptr;

// Marks key events we send again with a changed character, so the filter lets them through.
constexpr int kResentKey = 0x5EED;

// Qt's own words (the buttons of its dialogs, an edit's context menu, the file and print dialogs) in
// Portuguese, once for the program: the host and every plug-in share one QApplication.
void InstallPortugueseTranslation(QCoreApplication& app) {
    static const char* const kInstalled = "corvanaTraducaoQt";
    if (app.property(kInstalled).toBool()) return;
    app.setProperty(kInstalled, true);
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}
}  // namespace

Application& Application::Instance() {
    if (!g_app) g_app = new Application();
    return *g_app;
}

void Application::Shutdown() {
    if (!g_app) return;
    Application* app = g_app;
    app->DestroyComponents();
    delete app->mainWindow_.data();
    g_app = nullptr;
    delete app;
}

Application::Application() : Component(nullptr, QStringLiteral("Application")) {
    if (auto* qa = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        InstallPortugueseTranslation(*qa);
        qa->installEventFilter(this);
        connect(qa, &QApplication::focusChanged, this, &Application::OnFocusChanged);
    }
}

Application::~Application() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    if (cursorOverridden_ && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
}

void Application::HandleException(const std::exception& e) {
    if (dynamic_cast<const rtl::EAbort*>(&e)) return;
    ++handledCount_;
    if (OnException && !inHandler_) {
        inHandler_ = true;
        try {
            auto handler = OnException;
            handler(e);
        } catch (const rtl::EAbort&) {
        } catch (const std::exception& inner) {
            // The handler itself failed (its translation query, say): show that failure plainly
            // rather than letting it cross the event loop.
            inHandler_ = false;
            ShowException(inner);
        } catch (...) {
            inHandler_ = false;
            ShowException(rtl::Exception(QStringLiteral("Exceção desconhecida")));
        }
        inHandler_ = false;
        return;
    }
    ShowException(e);
}

void Application::ShowException(const std::exception& e) {
    QString msg;
    if (auto* re = dynamic_cast<const rtl::Exception*>(&e))
        msg = re->Message();
    else
        msg = QString::fromUtf8(e.what());
    msg = msg.trimmed();
    // The classic handler ends the text with a full stop only after a character above '.' in code order:
    // letters and digits get one; "!", ")" and "." end as they are.
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.')) msg += QLatin1Char('.');
    try {
        ui::MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
    } catch (...) {
    }
}

void Application::Guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(rtl::Exception(QStringLiteral("Exceção desconhecida")));
    }
}

void Application::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* Application::MainWindow() {
    if (!mainWindow_) {
        mainWindow_ = new QWidget(nullptr, Qt::Window);
        mainWindow_->setObjectName(QStringLiteral("Application.MainWindow"));
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen, true);
        mainWindow_->winId();  // a real window handle, never shown
    }
    return mainWindow_;
}

void Application::SetScreenCursor(TCursor cursor) {
    if (cursor == screenCursor_) return;
    screenCursor_ = cursor;
    if (!QCoreApplication::instance()) return;
    if (cursorOverridden_) {
        QApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
    }
    if (cursor == crDefault) return;
    QApplication::setOverrideCursor(QCursor(ToQtCursor(cursor)));
    cursorOverridden_ = true;
}

Form* Application::ActiveForm() const {
    if (!modalForms_.empty()) return modalForms_.back();
    if (auto* w = QApplication::activeWindow())
        if (auto* f = dynamic_cast<Form*>(Control::FromWidget(w))) return f;
    return nullptr;
}

void Application::PopModal(Form* f) {
    for (auto it = modalForms_.begin(); it != modalForms_.end(); ++it)
        if (*it == f) {
            modalForms_.erase(it);
            return;
        }
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) return KeyReleased(watched, static_cast<QKeyEvent*>(event));
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->nativeScanCode() == kResentKey) return false;
    if (event == keyEvent_ && keyReceiver_ && ke->key() == keyCode_ && ke->timestamp() == keyTime_ &&
        keyReceiver_->isAncestorOf(w) == false && w->isAncestorOf(keyReceiver_))
        return false;  // the same key going up to a parent
    keyEvent_ = event;
    keyReceiver_ = w;
    keyCode_ = ke->key();
    keyTime_ = ke->timestamp();
    Control* target = Control::FromWidget(w);
    if (!target) return false;
    Form* form = target->ParentForm();
    if (!form || form->Destroying()) return false;
    // A message box or pop-up menu over the form is a window of its own: its keys are its own.
    if (w->window() != form->Widget()) return false;
    if (target == form) target = nullptr;
    bool consumed = true;
    QString changed;
    bool failed = true;
    Guard([&] {
        consumed = form->HandleKey(target, ke->key(), ke->modifiers(), ke->text(), &changed);
        failed = false;
    });
    if (failed) return true;  // a handler raised: the key goes no further
    if (consumed) return true;
    if (!changed.isNull() && changed != ke->text()) {
        // A key-press handler replaced the character: deliver the new one instead.
        QKeyEvent again(QEvent::KeyPress, changed.isEmpty() ? 0 : ke->key(), ke->modifiers(), kResentKey, 0,
                        0, changed);
        QCoreApplication::sendEvent(w, &again);
        return true;
    }
    return false;
}

bool Application::KeyReleased(QObject* watched, QKeyEvent* ke) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || ke->isAutoRepeat()) return false;
    if (ke == releaseEvent_ && ke->timestamp() == releaseTime_) return false;  // going up to a parent
    Control* target = Control::FromWidget(w);
    if (!target) return false;
    Form* form = target->ParentForm();
    if (!form || form->Destroying() || w->window() != form->Widget()) return false;
    releaseEvent_ = ke;
    releaseTime_ = ke->timestamp();
    if (target == form) target = nullptr;
    bool consumed = true;
    Guard([&] { consumed = form->HandleKeyUp(target, ke->key(), ke->modifiers()); });
    return consumed;
}

void Application::OnFocusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(old);
    if (!now) return;
    Control* c = Control::FromWidget(now);
    if (!c) return;
    Form* form = c->ParentForm();
    if (!form || form->Destroying() || c == form || now->window() != form->Widget()) return;
    // Only a move inside one form is an enter/exit; switching windows is not.
    form->UserFocusChanged(c);
}

ScreenObject& Screen() {
    static ScreenObject screen;
    return screen;
}

int ScreenObject::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int ScreenObject::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

ScreenCursorGuard::ScreenCursorGuard(TCursor cursor) : previous_(Application::Instance().ScreenCursor()) {
    Application::Instance().SetScreenCursor(cursor);
}

ScreenCursorGuard::~ScreenCursorGuard() {
    Application::Instance().SetScreenCursor(previous_);
}

}  // namespace ui
