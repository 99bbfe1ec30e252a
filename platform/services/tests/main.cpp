#include <gtest/gtest.h>

#include <QGuiApplication>

// The manager draws its DANFE with fonts, so the tests run inside an application.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
