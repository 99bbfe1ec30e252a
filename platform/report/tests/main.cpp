#include <gtest/gtest.h>

#include <QApplication>

// Pages are drawn with fonts and shown in widgets, so the tests run inside an application.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
