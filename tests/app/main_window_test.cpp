// The main window as start-up makes it.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/main_window.h"
#include "tests/app/shell_test_support.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { app::CreateMainWindow(); }
    void TearDown() override {
        platform::FreeGadget(app::MainWindow);
        app::MainWindow = app::CompressButton = app::DecompressButton = app::HelpButton =
            app::ExitButton = nullptr;
        qrvn_test::DrainGuiEvents();
    }
};

TEST_F(MainWindowTest, WindowHasItsOuterPlaceAndSizeAndTitle) {
    QWidget* window = app::MainWindow->Widget();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(), QRect(200, 200, 90, 140));
    EXPECT_EQ(window->windowTitle(), "T-Main");
    EXPECT_EQ(window->parentWidget(), nullptr);
}

TEST_F(MainWindowTest, FourButtonsInTheClientAreaInFocusOrder) {
    const struct {
        platform::TGadget* button;
        int y;
        const char* caption;
    } rows[] = {{app::CompressButton, 5, "T-Comp"},
                {app::DecompressButton, 30, "T-Decomp"},
                {app::HelpButton, 55, "T-Help"},
                {app::ExitButton, 80, "T-Exit"}};
    QWidget* focusChain = app::MainWindow->Widget();
    for (const auto& row : rows) {
        auto* button = qobject_cast<QPushButton*>(row.button->Widget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), app::MainWindow->Widget());
        EXPECT_EQ(button->geometry(), QRect(5, row.y, 75, 23));
        EXPECT_EQ(button->text(), row.caption);
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->isDefault());
        focusChain = focusChain->nextInFocusChain();
        EXPECT_EQ(focusChain, button);
    }
}

}  // namespace
