/*
 * Tests the window that codec::ProgressWindow puts up. Building one shows a single visible
 * top-level window, found through VisibleTopLevelWindows, with a fixed place, size and title, only
 * a close button, and one bar from 0 to 100 starting at 0. SetValue sets the bar to the floor of a
 * hundred times its float, kept within 0 to 100. Free or destruction removes the window. Close
 * requests, made at once or while the window is being created, leave it shown and add nothing to
 * platform::GuiEvents.
 */
#include "codec/progress_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>
#include <limits>

#include "platform/gui.h"
#include "tests/support/top_level_windows.h"

namespace {

using qrvn_test::VisibleTopLevelWindows;

// Null unless the window holds exactly one bar, so a missing or extra bar fails the ASSERT_NE that
// follows each lookup.
QProgressBar* TheBar(QWidget* window) {
    const auto bars = window->findChildren<QProgressBar*>();
    return bars.size() == 1 ? bars.front() : nullptr;
}

TEST(ProgressWindowTest, ShowsItsTitleAtItsPlaceWithAnEmptyBar) {
    codec::ProgressWindow progress;
    const auto windows = VisibleTopLevelWindows();
    ASSERT_EQ(windows.size(), 1u);
    QWidget* window = windows.front();
    EXPECT_EQ(window->windowTitle(), QString(" QRVN %"));
    EXPECT_EQ(window->frameGeometry(), QRect(300, 199, 458, 100));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    QProgressBar* bar = TheBar(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(23, 10, 413, 49));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);

    progress.Free();
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
    progress.Free();  // a second free does nothing
}

TEST(ProgressWindowTest, ShowsTheFloorOfAHundredTimesTheFloatKeptWithinTheBar) {
    const struct {
        float value;
        int position;
    } cases[] = {
        {0.0f, 0},    {0.5f, 50},   {1.0f, 100}, {1.5f, 100},  {0.04f, 3},   {0.01f, 0},
        {0.07f, 7},   {0.29f, 28},  {0.999f, 99}, {-0.5f, 0},  {1e9f, 100},
        {std::numeric_limits<float>::infinity(), 100}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    codec::ProgressWindow progress;
    QProgressBar* bar = TheBar(VisibleTopLevelWindows().front());
    ASSERT_NE(bar, nullptr);
    // Floats that are not exact show the floor. 0.04f lies just below 0.04, so a hundred times it
    // is just under 4 and the bar shows 3; 0.29f likewise gives 28. NaN and values below 0 give 0,
    // and anything past 1, infinity included, gives 100.
    for (const auto& c : cases) {
        progress.SetValue(c.value);
        EXPECT_EQ(bar->value(), c.position) << "value " << c.value;
    }
}

TEST(ProgressWindowTest, EachWindowStartsWithAnEmptyBar) {
    {
        codec::ProgressWindow first;
        first.SetValue(0.5f);
    }
    // Leaving the scope destroys the first window without a call to Free, and that alone takes it
    // off screen.
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
    codec::ProgressWindow second;
    ASSERT_EQ(VisibleTopLevelWindows().size(), 1u);
    // The new window shows 0, not the 50 the earlier one was left at.
    EXPECT_EQ(TheBar(VisibleTopLevelWindows().front())->value(), 0);
}

TEST(ProgressWindowTest, CloseRequestsNeitherCloseItNorReachTheEventQueue) {
    codec::ProgressWindow progress;
    QWidget* window = VisibleTopLevelWindows().front();
    const std::size_t waiting = platform::GuiEvents().Count();
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(platform::GuiEvents().Count(), waiting);
    EXPECT_EQ(window->windowTitle(), QString(" QRVN %"));
}

// Asks the progress window to close, the way the window system does for its
// close box, as soon as the window is shown: the request waits among the
// events that creating the window lets through.
class CloseRequestAtShow final : public QObject {
public:
    // Filters every event of the application; the destructor removes the filter so that it does
    // not outlive this object.
    CloseRequestAtShow() { qApp->installEventFilter(this); }
    ~CloseRequestAtShow() override { qApp->removeEventFilter(this); }
    bool Delivered() const { return delivered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the first Show of a window with this title queues a request; asked_ keeps later
        // Show events from queuing more.
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            widget->windowTitle() == " QRVN %" && !asked_) {
            asked_ = true;
            QPointer<QWidget> window(widget);
            // Queued, so the close runs when events are next dispatched, which happens inside the
            // ProgressWindow constructor; the QPointer skips it if the window is gone.
            QMetaObject::invokeMethod(
                this,
                [this, window] {
                    if (window == nullptr || window->windowHandle() == nullptr) return;
                    window->windowHandle()->close();
                    delivered_ = true;
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool asked_ = false;
    bool delivered_ = false;
};

TEST(ProgressWindowTest, CloseRequestsAreRefusedFromTheMomentItExists) {
    // Creating the window lets pending events through so that it reaches the
    // screen; a close request among them must already be refused.
    CloseRequestAtShow request;
    const std::size_t waiting = platform::GuiEvents().Count();
    codec::ProgressWindow progress;
    // Delivered proves that the queued close ran inside the constructor, before the test itself
    // processed any events.
    ASSERT_TRUE(request.Delivered());
    const auto windows = VisibleTopLevelWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->windowTitle(), QString(" QRVN %"));
    EXPECT_EQ(platform::GuiEvents().Count(), waiting);
}

// What the window system shows of the window: its backing store, not a
// fresh paint.
QImage OnScreen(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage();
}

TEST(ProgressWindowTest, BarOnScreenIsWhatAFullRedrawShows) {
    // The bar redraws only what a new value changes; the picture must be
    // the one a redraw of the whole bar gives, step after step.
    codec::ProgressWindow progress;
    const auto windows = VisibleTopLevelWindows();
    ASSERT_EQ(windows.size(), 1u);
    QWidget* window = windows.front();
    QProgressBar* bar = TheBar(window);
    ASSERT_NE(bar, nullptr);
    std::vector<float> values;
    // The values from 1/75 to 80/75 move the bar about one point per step. From 76/75 on they lie
    // past 1, so the bar must stay at 100. The list then jumps up and down, to 0 and past the end.
    for (int pass = 1; pass <= 80; ++pass) values.push_back(static_cast<float>(pass) / 75.0f);
    for (const float value : {0.5f, 0.2f, 0.97f, 0.0f, 0.33f, 1.5f}) values.push_back(value);
    for (const float value : values) {
        progress.SetValue(value);
        // The first grab holds what the partial update left. repaint and processEvents then draw
        // the whole bar before the second grab.
        const QImage shown = OnScreen(window);
        bar->repaint();
        QCoreApplication::processEvents();
        ASSERT_TRUE(OnScreen(window) == shown) << "after " << value;
    }
    progress.Free();
}

}  // namespace
