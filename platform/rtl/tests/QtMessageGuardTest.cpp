// The Qt message guard every test executable carries.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QObject>
#include <QtGlobal>

namespace {

TEST(QtMessageGuard, AWarningOrCriticalMessageFailsTheRunningTest) {
    // The macro passes only if the statement yields exactly one non-fatal failure containing the
    // given text, so the guard has to report through GoogleTest and let the test go on.
    EXPECT_NONFATAL_FAILURE(qWarning("painter not active"), "Qt warning: painter not active");
    EXPECT_NONFATAL_FAILURE(qCritical("lost"), "Qt critical: lost");
}

TEST(QtMessageGuard, AConnectionQtRefusesFailsTheTest) {
    QObject sender, receiver;
    // Qt cannot compare lambdas, so it refuses UniqueConnection here with a warning at run time;
    // the code still compiles.
    EXPECT_NONFATAL_FAILURE(QObject::connect(
                                &sender, &QObject::objectNameChanged, &receiver, [] {}, Qt::UniqueConnection),
                            "unique connections require a pointer to member function");
}

TEST(QtMessageGuard, DebugMessagesAndTheExplainedOnesPass) {
    qDebug("only a note");
    qInfo("only a note");
    // Warnings normally fail the test, but this text is let through.
    qWarning("This plugin does not support propagateSizeHints()");
}

}  // namespace
