// The main loop with the real main window, buttons, event ring and Help
// window. Each scenario ends the program, so each runs in a child process;
// stand-in Compress and Decompress commands log what ran, and the log is
// written to standard error when the child exits.
#include "app/main_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "tests/app/shell_test_support.h"
#include "tests/support/gui_script.h"

using qrvn_test::CompleteHelpWindow;
using qrvn_test::GuiScript;
using qrvn_test::HelpWindows;
using qrvn_test::OpenFileDialog;
using qrvn_test::Press;

namespace {

// Filled inside each death test's child process. The parent sees it only through the
// standard-error line that the atexit handler prints.
std::string commandLog;

void Log(const char* text) { commandLog += text; }
bool Logged(const char* text) { return commandLog.find(text) != std::string::npos; }

// Decompress and Help log an opening bracket before they block and a closing one after. The log
// therefore shows whether other input ran while they waited. Exit is the real command.
const app::MainButtonCommands kLoggedCommands{
    [] { Log("[compress]"); },
    [] {
        Log("[decompress");
        // Blocks in a dialog loop until the script rejects the dialog.
        qrvn_test::RunOwnerlessFileDialog("T decompress dialog");
        Log("]");
    },
    [] {
        Log("[help");
        // Runs the real help loop, nested inside the main loop's command.
        app::ShowHelpWindow();
        Log("]");
    },
    app::ExitCommand,
};

// Runs the program's start-up and main loop with the script acting on it.
// Never returns: the program ends it.
[[noreturn]] void RunProgram(GuiScript& script) {
    // Registered before anything runs, so the log is printed when the program ends through exit;
    // EndedAfter matches that line in standard error.
    std::atexit([] { std::fprintf(stderr, "commands run: %s\n", commandLog.c_str()); });
    app::CreateMainWindow();
    platform::UpdateWindow(app::MainWindow);
    script.Start();
    // The program ends inside this call, which sets off the atexit print.
    app::RunMainLoop(kLoggedCommands);
}

// The child ends normally, with code 0, after exactly the commands logged.
::testing::Matcher<const std::string&> EndedAfter(const std::string& log) {
    // The fixed prefix and the trailing newline make the match exact: a log with anything extra
    // before or after the expected text does not match.
    return ::testing::HasSubstr("commands run: " + log + "\n");
}

void CloseMainWindow() { app::MainWindow->Widget()->close(); }
void PressExitByKeyboard() {
    auto* exit = static_cast<QPushButton*>(app::ExitButton->Widget());
    exit->setFocus();
    // Space activates a focused push button, giving the keyboard route to the same press.
    QTest::keyClick(exit, Qt::Key_Space);
}

class MainLoopTest : public ::testing::Test {
protected:
    // The threadsafe style re-runs the test binary for each death test, so the child starts
    // without GUI state left by the parent.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(MainLoopTest, CloseRequestOrExitEndsTheProgramAtOnce) {
    const struct {
        const char* way;
        void (*end)();
    } ways[] = {
        {"close box", CloseMainWindow},
        {"Exit by mouse", [] { Press(app::ExitButton); }},
        {"Exit by keyboard", PressExitByKeyboard},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Each way must end with code 0 and an empty log: no command ran, not even for the stray
        // press.
        EXPECT_EXIT(
            {
                GuiScript script;
                // A press from a gadget that is none of the four does nothing.
                script.Then("stray press", [] { platform::PostGuiEvent({platform::kGadgetAction, 987654}); })
                    .Then("end", way.end);
                RunProgram(script);
            },
            ::testing::ExitedWithCode(0), EndedAfter(""));
    }
}

TEST_F(MainLoopTest, CloseRequestOrExitDuringADialogLetsTheCommandFinishFirst) {
    // The unary plus turns the lambda into a function pointer, so it fits in the same list as
    // CloseMainWindow.
    for (void (*end)() : {CloseMainWindow, +[] { Press(app::ExitButton); }}) {
        EXPECT_EXIT(
            {
                GuiScript script;
                script.Then("press Decompress", [] { Press(app::DecompressButton); })
                    .When("dialog open", OpenFileDialog,
                          [end] {
                              // The end request comes while Decompress's dialog is open. The
                              // expected log places the marker inside the brackets, so the program
                              // ended only after the command returned.
                              end();
                              Log("(asked to end)");
                              OpenFileDialog()->reject();
                          });
                RunProgram(script);
            },
            ::testing::ExitedWithCode(0), EndedAfter("[decompress(asked to end)]"));
    }
}

TEST_F(MainLoopTest, PressesOfOneButtonDuringADialogGiveOneFurtherRun) {
    EXPECT_EXIT(
        {
            GuiScript script;
            script.Then("press Decompress", [] { Press(app::DecompressButton); })
                .When("dialog open", OpenFileDialog,
                      [] {
                          // Three presses of a waiting button merge into one run, so the log holds
                          // one compress, not three.
                          for (int i = 0; i < 3; ++i) Press(app::CompressButton);
                          OpenFileDialog()->reject();
                      })
                .When("compress ran", [] { return Logged("[compress]"); }, CloseMainWindow);
            RunProgram(script);
        },
        ::testing::ExitedWithCode(0), EndedAfter("[decompress][compress]"));
}

TEST_F(MainLoopTest, HelpWindowTakesAPressThatWaitedBehindHelp) {
    EXPECT_EXIT(
        {
            GuiScript script;
            script.Then("press Decompress", [] { Press(app::DecompressButton); })
                .When("dialog open", OpenFileDialog,
                      [] {
                          // Help was pressed first, so it runs first. The Compress press waiting
                          // behind it is taken and dropped by the help loop, so the expected log
                          // has no compress.
                          Press(app::HelpButton);
                          Press(app::CompressButton);
                          OpenFileDialog()->reject();
                      })
                .When("help window open", CompleteHelpWindow, [] { CompleteHelpWindow()->close(); })
                .When("help done", [] { return Logged("[help]"); }, CloseMainWindow);
            RunProgram(script);
        },
        ::testing::ExitedWithCode(0), EndedAfter("[decompress][help]"));
}

TEST_F(MainLoopTest, CloseRequestOfTheMainWindowDuringHelpClosesHelpThenASecondEnds) {
    EXPECT_EXIT(
        {
            GuiScript script;
            script.Then("press Help", [] { Press(app::HelpButton); })
                .When("help window open", CompleteHelpWindow, CloseMainWindow)
                .When("help done", [] { return Logged("[help]"); },
                      [] {
                          // Logged only when the first close request shut Help alone and left the
                          // main window up by itself. The second CloseMainWindow then ends the
                          // program.
                          if (app::MainWindow->Widget()->isVisible() && HelpWindows().empty()) {
                              Log("(main window alone)");
                          }
                          CloseMainWindow();
                      });
            RunProgram(script);
        },
        ::testing::ExitedWithCode(0), EndedAfter("[help](main window alone)"));
}

TEST_F(MainLoopTest, SecondCloseRequestOfTheHelpWindowEndsTheProgram) {
    EXPECT_EXIT(
        {
            GuiScript script;
            script.Then("press Help", [] { Press(app::HelpButton); })
                .When("help window open", CompleteHelpWindow,
                      [] {
                          // The first request closes Help; the second is left for the main loop,
                          // which takes it as a request to end. So the later step never runs.
                          CompleteHelpWindow()->close();
                          CompleteHelpWindow()->close();
                      })
                // Only reached if the second request did not end the program.
                .When("help done", [] { return Logged("[help]"); },
                      [] {
                          Log("(still running)");
                          CloseMainWindow();
                      });
            RunProgram(script);
        },
        ::testing::ExitedWithCode(0), EndedAfter("[help]"));
}

TEST_F(MainLoopTest, ButtonsPressedWhileHelpIsOpenDoNothingThenOrLater) {
    EXPECT_EXIT(
        {
            GuiScript script;
            script.Then("press Help", [] { Press(app::HelpButton); })
                .When("help window open", CompleteHelpWindow,
                      [] {
                          for (platform::TGadget* button :
                               {app::ExitButton, app::CompressButton, app::DecompressButton, app::HelpButton}) {
                              Press(button);
                          }
                      })
                .Then("presses taken",
                      [] {
                          // Written to the log because results leave the child process only that
                          // way.
                          Log(HelpWindows().size() == 1 ? "(one help window)" : "(help windows: not one)");
                          CompleteHelpWindow()->close();
                      })
                .When("help done", [] { return Logged("[help"); }, [] { Press(app::CompressButton); })
                .When("compress ran", [] { return Logged("[compress]"); }, CloseMainWindow);
            RunProgram(script);
        },
        ::testing::ExitedWithCode(0), EndedAfter("[help(one help window)][compress]"));
}

}  // namespace
