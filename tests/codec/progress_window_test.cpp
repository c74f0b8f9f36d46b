#include "codec/progress_window.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <limits>

#include "platform/gui.h"
#include "support/top_level_windows.h"

namespace {

using qrvn_test::VisibleTopLevelWindows;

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
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
    codec::ProgressWindow second;
    ASSERT_EQ(VisibleTopLevelWindows().size(), 1u);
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

}  // namespace
