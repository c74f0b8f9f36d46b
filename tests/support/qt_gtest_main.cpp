// GoogleTest main for tests that need a running QApplication (the codec's
// progress window and the shell's windows). The platform comes from
// QT_QPA_PLATFORM, offscreen under CTest.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no
    // display, and may run where there is none.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
