#include <gtest/gtest.h>

#include <QGuiApplication>

// Slips are drawn with fonts into PDF pages, so the tests run inside a GUI application.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
