// gtest main for screen tests: an offscreen QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every screen a test renders to a picture is checked as a user would look at it: a layout fault
    // fails the test that rendered it (CORVANA_LAYOUT_REPORT lists the faults in a file instead).
    ui::Application::Instance().OnRender = [](ui::Form& form) { ui::testing::ExpectCleanLayout(form); };
    int rc = RUN_ALL_TESTS();
    ui::Application::Shutdown();
    return rc;
}
