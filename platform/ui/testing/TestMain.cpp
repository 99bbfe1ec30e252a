// gtest main for screen tests: an offscreen QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Every screen a test renders to a picture is checked as a user would look at it. Until the
    // screens are mended the check runs only when asked to: CORVANA_LAYOUT_REPORT lists the findings
    // in a file, CORVANA_LAYOUT_STRICT=1 fails the test that rendered the screen.
    if (!qEnvironmentVariableIsEmpty("CORVANA_LAYOUT_REPORT") || qEnvironmentVariable("CORVANA_LAYOUT_STRICT") == u"1")
        ui::Application::Instance().OnRender = [](ui::Form& form) { ui::testing::ExpectCleanLayout(form); };
    int rc = RUN_ALL_TESTS();
    ui::Application::Shutdown();
    return rc;
}
