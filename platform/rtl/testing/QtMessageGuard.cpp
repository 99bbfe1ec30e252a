// Linked into every test executable: a Qt warning, critical or fatal message fails the test that
// caused it. Qt reports many faults only as a warning (a refused connection, a missing slot, a painter
// on a device it cannot paint on) and then carries on, so without this they pass unseen.

#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Messages that are expected and say nothing about our code. Each one needs its reason.
// Each entry is the start of the message.
constexpr const char* kAllowed[] = {
    // The offscreen platform the tests run on cannot pass a window's minimum and maximum size to a
    // window system; forms of fixed size set them. The real platforms support it.
    "This plugin does not support propagateSizeHints()",
    // Nor can it bring a window to the front: showing a form that is already shown does so.
    "This plugin does not support raise()",
    // The machine running the tests has no user session; Qt then uses a folder of its own.
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    // Nor can it let a combo's drop-down list, opened from code when the combo is entered, grab the
    // keyboard. The real platforms support it.
    "This plugin does not support grabbing the keyboard",
};

bool allowed(const QString& message) {
    for (const char* start : kAllowed)
        if (message.startsWith(QLatin1String(start))) return true;
    return false;
}

// Messages that arrive after the last test can no longer fail one: they fail the program instead.
std::atomic<bool> runOver{false};

const char* kindName(QtMsgType type) {
    switch (type) {
        case QtWarningMsg:
            return "warning";
        case QtCriticalMsg:
            return "critical";
        case QtFatalMsg:
            return "fatal";
        default:
            return "message";
    }
}

void print(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
}

// Notes pass through; an explained message is dropped; anything else fails the test (its report
// carries the message).
void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        print(type, context, message);
        return;
    }
    if (allowed(message)) return;
    if (type == QtFatalMsg) {
        print(type, context, message);  // Qt aborts the program after this
        return;
    }
    if (runOver) {
        print(type, context, message);
        std::fprintf(stderr, "Qt %s after the tests ended: the program fails.\n", kindName(type));
        std::fflush(nullptr);
        std::_Exit(1);
    }
    ADD_FAILURE() << "Qt " << kindName(type) << ": " << message.toStdString();
}

class RunEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override { runOver = true; }
};

// Before main, so that messages of the application's construction are seen as well.
[[maybe_unused]] const bool installed = [] {
    qInstallMessageHandler(handler);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunEnd);
    return true;
}();

}  // namespace
