// The Help window and its own loop, run in this process: each test acts on
// the real window while ShowHelpWindow waits, then checks what is left.
#include "app/help_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include "app/main_window.h"
#include "tests/app/shell_test_support.h"
#include "tests/support/gui_script.h"
#include "tests/support/text_area_lines.h"
#include "tests/support/url_recorder.h"

using qrvn_test::CompleteHelpWindow;
using qrvn_test::DonateButtonOf;
using qrvn_test::GuiScript;
using qrvn_test::HelpTextOf;
using qrvn_test::HelpWindows;
using qrvn_test::LinesOf;
using qrvn_test::Press;

namespace {


// Lines of the help window under the test texts. A single space stands for a blank line, the third
// line is long enough to need horizontal scrolling, and the list ends with an empty line. The
// first line holds two letters outside ASCII.
const QStringList kNineLines{
    " ",
    " First line, with \u00e8 and \u00e0.",
    " ",
    " Second line.",
    " ",
    " Third line, long enough to run past the right edge of the help text area when not wrapped",
    " Fourth line.",
    " ",
    "",
};

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears events left by earlier tests, so each test's checks of GuiEvents start from an
        // empty queue.
        qrvn_test::DrainGuiEvents();
        app::CreateMainWindow();
    }
    void TearDown() override {
        // Every test must close the help window before it ends; a window left open would carry
        // into the next test.
        EXPECT_TRUE(HelpWindows().empty());
        qrvn_test::FreeMainWindow();
        qrvn_test::DrainGuiEvents();
    }
    static void CloseHelpWindow() { CompleteHelpWindow()->close(); }
};

TEST_F(HelpWindowTest, ShowsTheNineLinesInTheHelpFontAndItsButton) {
    QRect frame, text, donate;
    QStringList lines;
    QFont textFont, donateFont;
    QString title, caption;
    // Each flag starts at the opposite of its expected value, so a script that never ran cannot
    // pass by default.
    bool readOnly = true, wraps = true, scrollsToTheLongLine = false;
    GuiScript script;
    script.When("help window complete", CompleteHelpWindow, [&] {
        QWidget* window = CompleteHelpWindow();
        frame = window->frameGeometry();
        title = window->windowTitle();
        QTextEdit* area = HelpTextOf(window);
        text = area->geometry();
        lines = LinesOf(area);
        textFont = area->document()->defaultFont();
        readOnly = area->isReadOnly();
        wraps = area->lineWrapMode() != QTextEdit::NoWrap;
        // A positive scroll maximum means the unwrapped third line is wider than the area.
        scrollsToTheLongLine = area->horizontalScrollBar()->maximum() > 0;
        donate = DonateButtonOf(window)->geometry();
        caption = DonateButtonOf(window)->text();
        donateFont = DonateButtonOf(window)->font();
        CloseHelpWindow();
    });
    script.Start();
    app::ShowHelpWindow();
    // Stops here if the window never became complete, since the captured values would then be the
    // defaults.
    ASSERT_TRUE(script.Finished());

    EXPECT_EQ(frame, QRect(100, 100, 600, 310));
    EXPECT_EQ(title, "T-Help window");
    EXPECT_EQ(text, QRect(22, 22, 550, 200));
    EXPECT_EQ(lines, kNineLines);
    EXPECT_FALSE(readOnly);
    EXPECT_FALSE(wraps);
    EXPECT_TRUE(scrollsToTheLongLine);
    EXPECT_EQ(textFont.family(), "MS Sans Serif");
    // 12 points converted to pixels at the logical DPI. At 96 DPI that is 12 * 96 / 72 = 16
    // pixels.
    EXPECT_EQ(textFont.pixelSize(), 12 * app::MainWindow->Widget()->logicalDpiY() / 72);
    EXPECT_TRUE(textFont.bold());
    EXPECT_EQ(donate, QRect(250, 230, 100, 36));
    EXPECT_EQ(caption, "T-Donate");
    // The Help font is the text's alone.
    EXPECT_FALSE(donateFont.bold());
    // Closing the window used up its own close request, so nothing reached the shared event queue.
    EXPECT_TRUE(platform::GuiEvents().Empty());
}

TEST_F(HelpWindowTest, CloseRequestOfTheMainWindowClosesOnlyTheHelpWindow) {
    GuiScript script;
    // Closing the main window while Help is open is taken as closing Help only. The main window
    // stays visible, as checked below.
    script.When("help window complete", CompleteHelpWindow, [] { app::MainWindow->Widget()->close(); });
    script.Start();
    app::ShowHelpWindow();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(app::MainWindow->Widget()->isVisible());
    // The request was used up: nothing is left for the main loop.
    EXPECT_TRUE(platform::GuiEvents().Empty());
}

TEST_F(HelpWindowTest, OfTwoCloseRequestsWaitingTheSecondIsLeftForTheMainLoop) {
    GuiScript script;
    script.When("help window complete", CompleteHelpWindow, [] {
        CloseHelpWindow();
        CloseHelpWindow();
    });
    script.Start();
    app::ShowHelpWindow();
    // The first request ends the help loop; the second stays queued for the main loop to read.
    ASSERT_EQ(platform::GuiEvents().Count(), 1u);
    // AwaitEvent takes the queued event, so CurrentEventId can show it was a window close.
    platform::AwaitEvent();
    EXPECT_EQ(platform::CurrentEventId(), platform::kWindowClose);
}

TEST_F(HelpWindowTest, PressesOfTheMainWindowButtonsAreDroppedWhileItIsOpen) {
    QWidget* helpWindow = nullptr;
    int helpWindowsAfterPresses = 0;
    GuiScript script;
    script
        .When("help window complete", CompleteHelpWindow,
              [&] {
                  helpWindow = CompleteHelpWindow();
                  // All four presses, Exit included, arrive while the help loop runs. Each is
                  // dropped, so no second help window opens and nothing ends.
                  for (platform::TGadget* button :
                       {app::ExitButton, app::CompressButton, app::DecompressButton, app::HelpButton}) {
                      Press(button);
                  }
              })
        .Then("presses taken",
              [&] {
                  helpWindowsAfterPresses = static_cast<int>(HelpWindows().size());
                  EXPECT_EQ(CompleteHelpWindow(), helpWindow);
                  CloseHelpWindow();
              });
    script.Start();
    app::ShowHelpWindow();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(helpWindowsAfterPresses, 1);
    EXPECT_TRUE(platform::GuiEvents().Empty());
}

TEST_F(HelpWindowTest, DonateOpensTheDonationPageThenClosesTheWindow) {
    // Collects the https URLs opened during the test; Opened() gives them back.
    qrvn_test::UrlRecorder browser("https");
    GuiScript script;
    script.When("help window complete", CompleteHelpWindow,
                [] { QTest::mouseClick(DonateButtonOf(CompleteHelpWindow()), Qt::LeftButton); });
    script.Start();
    app::ShowHelpWindow();
    ASSERT_EQ(browser.Opened().size(), 1);
    EXPECT_EQ(browser.Opened().front().toEncoded().toStdString(), QRVN_EXPECTED_DONATION_PAGE_ADDRESS);
    // Also ties the program's constant to the same build-defined address.
    EXPECT_STREQ(app::DonationPageAddress, QRVN_EXPECTED_DONATION_PAGE_ADDRESS);
    EXPECT_TRUE(platform::GuiEvents().Empty());
}

TEST_F(HelpWindowTest, TextTypedIntoTheHelpTextIsGoneAtTheNextOpening) {
    QStringList edited, reopened;
    GuiScript first;
    first.When("help window complete", CompleteHelpWindow, [&] {
        QTextEdit* area = HelpTextOf(CompleteHelpWindow());
        // The area is not read-only, so the typed text lands in it.
        QTest::keyClicks(area, "typed");
        edited = LinesOf(area);
        CloseHelpWindow();
    });
    first.Start();
    app::ShowHelpWindow();
    GuiScript second;
    second.When("help window complete", CompleteHelpWindow, [&] {
        reopened = LinesOf(HelpTextOf(CompleteHelpWindow()));
        CloseHelpWindow();
    });
    second.Start();
    app::ShowHelpWindow();
    EXPECT_EQ(edited.last(), "typed");
    // The typing changed only the first window; the next opening shows the nine lines afresh.
    EXPECT_EQ(reopened, kNineLines);
}

}  // namespace
