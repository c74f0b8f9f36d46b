// Windows, push buttons and the event queue, on the real Qt widgets.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "platform/gui.h"
#include "tests/support/gui_events.h"

using platform::CreateGadget;
using platform::GadgetKind;
using platform::TGadget;

namespace {

// The style arguments given to CreateGadget for windows and buttons throughout these tests.
constexpr int kWindowStyle = 1;
constexpr int kButtonStyle = 1;

// Pending GUI events are drained before each test and again after its window is freed, so events
// queued by one test never reach the next test's AwaitEvent.
class GuiGadgetsTest : public ::testing::Test {
protected:
    void SetUp() override { qrvn_test::DrainGuiEvents(); }
    void TearDown() override {
        if (window_ != nullptr) platform::FreeGadget(window_);
        qrvn_test::DrainGuiEvents();
    }

    // The window is kept in window_ so TearDown frees it; a test that frees it itself must set
    // window_ to null.
    TGadget* MakeWindow(int x = 200, int y = 200, int width = 90, int height = 140) {
        window_ = CreateGadget(GadgetKind::Window, "Test window", x, y, width, height, nullptr,
                               kWindowStyle);
        return window_;
    }
    // Buttons are parented to window_, so MakeWindow must come first; without a window
    // CreateGadget returns nullptr.
    TGadget* MakeButton(const std::string& caption, int y) {
        return CreateGadget(GadgetKind::Button, caption, 5, y, 75, 23, window_, kButtonStyle);
    }
    // The cast holds only for gadgets created as buttons.
    static QPushButton* ButtonOf(TGadget* gadget) { return static_cast<QPushButton*>(gadget->Widget()); }

    TGadget* window_ = nullptr;
};

TEST_F(GuiGadgetsTest, WindowHasTheOuterSizeAndPlaceAskedForWhateverItsFrame) {
    const struct {
        int x, y, width, height;
    } cases[] = {{200, 200, 90, 140}, {100, 100, 600, 310}, {300, 199, 458, 100}};
    for (const auto& c : cases) {
        TGadget* window = MakeWindow(c.x, c.y, c.width, c.height);
        QWidget* widget = window->Widget();
        EXPECT_TRUE(widget->isVisible());
        // frameGeometry includes the title bar and border, so the size and place asked for are the
        // outer ones.
        EXPECT_EQ(widget->frameGeometry(), QRect(c.x, c.y, c.width, c.height));
        // Fixed frame: the user cannot resize it.
        EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
        EXPECT_EQ(widget->windowTitle(), "Test window");
        // Each window is freed here and window_ is cleared, so the next MakeWindow loses no window
        // and TearDown frees none twice.
        platform::FreeGadget(window);
        window_ = nullptr;
    }
}

TEST_F(GuiGadgetsTest, WindowHasTitleBarAndCloseBoxOnly) {
    QWidget* window = MakeWindow()->Widget();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->parentWidget(), nullptr);
}

TEST_F(GuiGadgetsTest, EveryCloseRequestBecomesAWindowCloseAndLeavesTheWindow) {
    TGadget* window = MakeWindow();
    window->Widget()->close();
    window->Widget()->close();
    // A close request is turned into an event instead of closing the window, and two requests give
    // two events that are not merged.
    EXPECT_TRUE(window->Widget()->isVisible());
    for (int i = 0; i < 2; ++i) {
        platform::AwaitEvent();
        EXPECT_EQ(platform::CurrentEventId(), 0x4003);
        EXPECT_EQ(platform::CurrentEventSource(), window->Id());
    }
    EXPECT_TRUE(platform::GuiEvents().Empty());
}

TEST_F(GuiGadgetsTest, RefusedCloseRequestsPostNothing) {
    window_ = CreateGadget(GadgetKind::Window, "Test window", 200, 200, 90, 140, nullptr, kWindowStyle,
                           platform::CloseRequests::Refused);
    TGadget* window = window_;
    window->Widget()->close();
    // Both the widget's close and the native window's close are tried; neither may hide the window
    // or queue an event.
    window->Widget()->windowHandle()->close();
    EXPECT_TRUE(window->Widget()->isVisible());
    EXPECT_TRUE(platform::GuiEvents().Empty());
}

TEST_F(GuiGadgetsTest, ButtonsSitInTheClientAreaAndAreNoDefaultButton) {
    MakeWindow();
    TGadget* button = MakeButton("Compress", 30);
    QPushButton* widget = ButtonOf(button);
    EXPECT_EQ(widget->geometry(), QRect(5, 30, 75, 23));
    EXPECT_EQ(widget->text(), "Compress");
    EXPECT_EQ(widget->parentWidget(), window_->Widget());
    EXPECT_TRUE(widget->isVisible());
    // With neither default nor autoDefault set, pressing Enter in the window does not press a
    // button on its own.
    EXPECT_FALSE(widget->isDefault());
    EXPECT_FALSE(widget->autoDefault());
    // The desktop's GUI font family, at the size the fixed layout is made for.
    EXPECT_EQ(widget->font().family(), QApplication::font().family());
    EXPECT_EQ(widget->font().pointSize(), 8);
}

TEST_F(GuiGadgetsTest, ClickByMouseOrKeyboardPostsGadgetActionOfTheButton) {
    MakeWindow();
    TGadget* first = MakeButton("One", 5);
    TGadget* second = MakeButton("Two", 30);
    QTest::mouseClick(ButtonOf(second), Qt::LeftButton);
    ButtonOf(first)->setFocus();
    QTest::keyClick(ButtonOf(first), Qt::Key_Space);
    // A press that is never released is no click.
    QTest::mousePress(ButtonOf(first), Qt::LeftButton);
    // Only the mouse click and the space key count so far; the held press adds nothing until it is
    // released.
    ASSERT_EQ(platform::GuiEvents().Count(), 2u);
    platform::AwaitEvent();
    EXPECT_EQ(platform::CurrentEventId(), 0x2001);
    EXPECT_EQ(platform::CurrentEventSource(), second->Id());
    platform::AwaitEvent();
    EXPECT_EQ(platform::CurrentEventId(), 0x2001);
    EXPECT_EQ(platform::CurrentEventSource(), first->Id());
    QTest::mouseRelease(ButtonOf(first), Qt::LeftButton);
    // Releasing the held press completes a click and posts a third event from the first button.
    platform::AwaitEvent();
    EXPECT_EQ(platform::CurrentEventSource(), first->Id());
}

TEST_F(GuiGadgetsTest, TabMovesTheFocusAmongButtonsInCreationOrder) {
    MakeWindow();
    TGadget* buttons[] = {MakeButton("A", 5), MakeButton("B", 30), MakeButton("C", 55)};
    QWidget* window = window_->Widget();
    window->activateWindow();
    // Tab moves focus only within the active window, so the test waits for activation before
    // giving focus to A.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ButtonOf(buttons[0])->setFocus();
    // The expected order B, C, A shows Tab wrapping from the last button back to the first.
    for (TGadget* expected : {buttons[1], buttons[2], buttons[0]}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected->Widget());
    }
}

TEST_F(GuiGadgetsTest, AwaitEventBlocksUntilAnEventComesThenTakesTheOldest) {
    TGadget* window = MakeWindow();
    TGadget* button = MakeButton("Go", 5);
    // The click and the close come from a timer 20 ms later, so the first AwaitEvent finds the
    // queue empty and has to wait while Qt runs the timer.
    QTimer::singleShot(20, [&] {
        QTest::mouseClick(ButtonOf(button), Qt::LeftButton);
        window->Widget()->close();
    });
    platform::AwaitEvent();
    EXPECT_EQ(platform::CurrentEventId(), 0x2001);
    EXPECT_EQ(platform::CurrentEventSource(), button->Id());
    platform::AwaitEvent();
    EXPECT_EQ(platform::CurrentEventId(), 0x4003);
    EXPECT_EQ(platform::CurrentEventSource(), window->Id());
}

TEST_F(GuiGadgetsTest, FreeingAWindowFreesItsGadgetsAndIdsAreNeverReused) {
    TGadget* window = MakeWindow();
    TGadget* button = MakeButton("Go", 5);
    // A QPointer turns null when its widget is destroyed, which shows that freeing the window also
    // destroyed the button.
    QPointer<QWidget> windowWidget = window->Widget();
    QPointer<QWidget> buttonWidget = button->Widget();
    const platform::GadgetId oldButtonId = button->Id();
    platform::FreeGadget(window);
    window_ = nullptr;
    EXPECT_TRUE(windowWidget.isNull());
    EXPECT_TRUE(buttonWidget.isNull());
    MakeWindow();
    // The new gadgets get ids different from the freed button's, even though that button is gone.
    EXPECT_NE(MakeButton("Go", 5)->Id(), oldButtonId);
    EXPECT_NE(window_->Id(), oldButtonId);
}

TEST_F(GuiGadgetsTest, NoGadgetIsMadeOfAnUnknownKindOrWithoutItsWindow) {
    EXPECT_EQ(CreateGadget(GadgetKind::Button, "Go", 5, 5, 75, 23, nullptr, kButtonStyle), nullptr);
    MakeWindow();
    // Kind 7 stands outside the known kinds; the call must return no gadget and leave no child
    // widget in the window.
    EXPECT_EQ(CreateGadget(static_cast<GadgetKind>(7), "?", 5, 5, 75, 23, window_, 0), nullptr);
    EXPECT_TRUE(window_->Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

}  // namespace
