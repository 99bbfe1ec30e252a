// gtest main for screen tests: an offscreen QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    ui::Application::Shutdown();
    return rc;
}
