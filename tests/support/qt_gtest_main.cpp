// GoogleTest main for tests that need a running QApplication (the codec's
// progress window and the shell's windows). The platform comes from
// QT_QPA_PLATFORM, offscreen under CTest.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window system: the build lists them, and
    // it may run where there is no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
