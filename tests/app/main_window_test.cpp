// The main window as start-up makes it.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/main_window.h"
#include "tests/app/shell_test_support.h"
#include "tests/support/main_window_layout.h"

namespace {

using namespace qrvn_test;

class MainWindowTest : public ::testing::Test {
protected:
    // Each test builds a fresh main window; TearDown frees it and drains events so the next test
    // starts clean.
    void SetUp() override { app::CreateMainWindow(); }
    void TearDown() override {
        qrvn_test::FreeMainWindow();
        qrvn_test::DrainGuiEvents();
    }
};

TEST_F(MainWindowTest, WindowHasItsOuterPlaceAndSizeAndTitle) {
    QWidget* window = app::MainWindow->Widget();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(), QRect(kMainWindowX, kMainWindowY, kMainWindowWidth, kMainWindowHeight));
    EXPECT_EQ(window->windowTitle(), "T-Main");
    EXPECT_EQ(window->parentWidget(), nullptr);
}

TEST_F(MainWindowTest, FourButtonsInTheClientAreaInFocusOrder) {
    const struct {
        platform::TGadget* button;
        int y;
        const char* caption;
    } rows[] = {{app::CompressButton, kCompressButtonY, "T-Comp"},
                {app::DecompressButton, kDecompressButtonY, "T-Decomp"},
                {app::HelpButton, kHelpButtonY, "T-Help"},
                {app::ExitButton, kExitButtonY, "T-Exit"}};
    // Walking nextInFocusChain from the window must reach the four buttons in this order, top to
    // bottom.
    QWidget* focusChain = app::MainWindow->Widget();
    for (const auto& row : rows) {
        // qobject_cast gives null if the gadget's widget is not a push button; the ASSERT stops
        // before it is used.
        auto* button = qobject_cast<QPushButton*>(row.button->Widget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), app::MainWindow->Widget());
        EXPECT_EQ(button->geometry(), QRect(kButtonX, row.y, kButtonWidth, kButtonHeight));
        EXPECT_EQ(button->text(), row.caption);
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->isDefault());
        focusChain = focusChain->nextInFocusChain();
        EXPECT_EQ(focusChain, button);
    }
}

}  // namespace
