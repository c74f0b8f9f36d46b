// The two real programs on a real window system: an X server of the test's
// own, the programs on Qt's xcb platform, and a test that clicks, types and
// asks windows to close as a user and a window manager would. Unlike Qt's
// offscreen and vnc platforms, this is the event path that users' input
// takes, close requests included.
//
// Input made while a command runs is checked without a race: the test stops
// the program while its progress window is up, makes sure the codec has not
// finished yet (its output file does not exist), makes the input, which then
// waits in the program's connection to the X server, and lets the program go
// on. A run that the stop came too late for proves nothing and is made again
// with a larger file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/ui_texts.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_like.h"
#include "tests/support/x_display.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using qrvn_test::kCompressButtonY;
using qrvn_test::kDecompressButtonY;
using qrvn_test::kExitButtonY;
using qrvn_test::TextLike;
using qrvn_test::XUser;
using qrvn_test::XWindow;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// Only a program that is stuck waits this long; the programs run under
// sanitizers too.
constexpr auto kLimit = 60s;

constexpr char kMainWindowTitle[] = "QRVN";
constexpr char kProgressWindowTitle[] = " QRVN %";

struct Edition {
    const char* name;
    const char* program;
    const app::UiTextTable* texts;
};

void PrintTo(const Edition& edition, std::ostream* out) { *out << edition.name; }

const Edition kEditions[] = {
    {"English", QRVN_COMPRESSOR_EN, &app::kEnglishTexts},
    {"Italian", QRVN_COMPRESSOR_IT, &app::kItalianTexts},
};

// One of the programs, started in a process of its own on the test's
// display.
class RunningProgram {
public:
    // With fileSizeLimit, no file that the program writes may grow past that
    // many bytes, as on a full disk.
    RunningProgram(const char* path, const std::string& display, std::optional<rlim_t> fileSizeLimit = {}) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
            environment.push_back(text);
        }
        environment.push_back("DISPLAY=" + display);
        environment.push_back("QT_QPA_PLATFORM=xcb");
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            if (fileSizeLimit) qrvn_test::LimitFileSize(*fileSizeLimit);
            char* argv[] = {const_cast<char*>(path), nullptr};
            ::execve(path, argv, envp.data());
            ::_exit(127);
        }
    }
    ~RunningProgram() {
        if (pid_ <= 0 || ended_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Stops every thread of the program; true once it has stopped.
    bool Stop() {
        if (::kill(pid_, SIGSTOP) != 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WUNTRACED) != pid_) return false;
        if (!WIFSTOPPED(status)) {
            ended_ = true;
            status_ = status;
            return false;
        }
        return true;
    }
    void Continue() { ::kill(pid_, SIGCONT); }

    bool Ended() {
        if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }
    // True when the program has ended by itself with this exit code.
    bool EndedWith(int code) { return Ended() && WIFEXITED(status_) && WEXITSTATUS(status_) == code; }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

class ProgramOnX : public qrvn_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(server_.Start(kScreenWidth, kScreenHeight)) << "Xvfb could not be started";
        ASSERT_TRUE(user_.Connect(server_.Display())) << "no XTEST on " << server_.Display();
    }

    // Starts the program and waits for its main window.
    void Start(const Edition& edition, std::optional<rlim_t> fileSizeLimit = {}) {
        edition_ = &edition;
        program_ = std::make_unique<RunningProgram>(edition.program, server_.Display(), fileSizeLimit);
        ASSERT_TRUE(program_->Started());
        std::optional<XWindow> window;
        ASSERT_TRUE(user_.WaitUntil(
            [&] {
                window = user_.MappedWindow(kMainWindowTitle);
                return window.has_value() || program_->Ended();
            },
            kLimit));
        ASSERT_TRUE(window.has_value()) << "the program ended before showing its main window";
        mainWindow_ = window->id;
    }

    void Press(int buttonY) {
        const auto [x, y] = user_.PositionOf(mainWindow_);
        // The window has no frame without a window manager.
        const qrvn_test::ClientPoint centre = qrvn_test::ButtonCentre(buttonY);
        user_.Click(x + centre.x, y + centre.y);
    }

    // Waits for the open-file dialog of this title and chooses path in it.
    bool ChooseInDialog(std::string_view title, const std::string& path) {
        std::optional<XWindow> dialog;
        if (!user_.WaitUntil([&] { return (dialog = user_.MappedWindow(std::string(title))).has_value(); },
                             kLimit)) {
            return false;
        }
        user_.Focus(dialog->id);
        user_.Type(path);
        user_.Key(XUser::kReturn);
        return true;
    }

    // Waits for the next open-file dialog or for the end of the program.
    // Gives the dialog found, which is then cancelled, or nothing when the
    // program has ended.
    std::optional<XWindow> NextDialogCancelled() {
        std::optional<XWindow> dialog;
        const auto texts = edition_->texts;
        EXPECT_TRUE(user_.WaitUntil(
            [&] {
                for (const XWindow& window : user_.MappedWindows()) {
                    if (window.title == texts->CompressDialogTitle || window.title == texts->DecompressDialogTitle) {
                        dialog = window;
                        return true;
                    }
                }
                return program_->Ended();
            },
            kLimit))
            << "neither a dialog nor the end of the program";
        if (dialog) {
            user_.RequestClose(dialog->id);
            EXPECT_TRUE(user_.WaitUntil([&] { return !user_.Mapped(dialog->id); }, kLimit));
        }
        return dialog;
    }

    bool WaitForEnd() { return user_.WaitUntil([&] { return program_->Ended(); }, kLimit); }

    qrvn_test::XServer server_;
    XUser user_;
    const Edition* edition_ = nullptr;
    std::unique_ptr<RunningProgram> program_;
    xcb_window_t mainWindow_ = 0;
};

// ---- Input made while the codec runs ----------------------------------------

enum class Input { PressCompress, PressDecompress, PressExit, CloseMainWindow, CloseProgressWindow };
enum class Dialog { Compress, Decompress };

void PrintTo(Dialog dialog, std::ostream* out) { *out << (dialog == Dialog::Compress ? "Compress" : "Decompress"); }

struct HeldInputCase {
    const char* name;
    std::vector<Input> madeWhileCompressing;
    // The dialogs that open once the run is over, in order, each cancelled;
    // after the last the program ends with exit code 0.
    std::vector<Dialog> dialogsAfterwards;
};

void PrintTo(const HeldInputCase& heldCase, std::ostream* out) { *out << heldCase.name; }

const HeldInputCase kHeldInputCases[] = {
    // Presses of a button still waiting merge into one; the close request
    // waits behind them.
    {"ThreeCompressPressesThenACloseRequest",
     {Input::PressCompress, Input::PressCompress, Input::PressCompress, Input::CloseMainWindow},
     {Dialog::Compress}},
    // Made first, the close request is taken first: nothing runs after it.
    {"ACloseRequestThenACompressPress", {Input::CloseMainWindow, Input::PressCompress}, {}},
    // A second Decompress press merges into the first, which keeps its place.
    {"DecompressCompressDecompressThenExit",
     {Input::PressDecompress, Input::PressCompress, Input::PressDecompress, Input::PressExit},
     {Dialog::Decompress, Dialog::Compress}},
    // Closing the progress window neither stops the run nor the program.
    {"ACloseRequestOfTheProgressWindowChangesNothing",
     {Input::CloseProgressWindow, Input::PressCompress, Input::CloseMainWindow},
     {Dialog::Compress}},
};

class HeldInputTest : public ProgramOnX,
                      public ::testing::WithParamInterface<std::tuple<Edition, HeldInputCase>> {
protected:
    enum class Run { Done, TooLate };

    // Compresses a file of this size; stops the program while the codec
    // runs and makes the case's input; then checks what follows.
    Run CompressWithInputMeanwhile(std::size_t length) {
        const auto& [edition, heldCase] = GetParam();
        // Whatever an earlier try left is gone.
        ClearFolder();
        WriteFile("sample.txt", TextLike(length, 7));

        Start(edition);
        if (HasFatalFailure()) return Run::Done;
        Press(kCompressButtonY);
        if (!ChooseInDialog(edition.texts->CompressDialogTitle, PathOf("sample.txt"))) {
            ADD_FAILURE() << "no Compress dialog";
            return Run::Done;
        }
        // The codec writes its output only once its passes are done.
        std::optional<XWindow> progress;
        EXPECT_TRUE(user_.WaitUntil(
            [&] {
                progress = user_.MappedWindow(kProgressWindowTitle);
                return progress.has_value() || Exists("sample.txt.qorvn");
            },
            kLimit));
        if (!progress || !program_->Stop() || Exists("sample.txt.qorvn")) return Run::TooLate;

        for (const Input input : heldCase.madeWhileCompressing) {
            switch (input) {
                case Input::PressCompress: Press(kCompressButtonY); break;
                case Input::PressDecompress: Press(kDecompressButtonY); break;
                case Input::PressExit: Press(kExitButtonY); break;
                case Input::CloseMainWindow: user_.RequestClose(mainWindow_); break;
                case Input::CloseProgressWindow: user_.RequestClose(progress->id); break;
            }
        }
        // Everything is now in the program's connection, not yet read.
        user_.Sync();
        program_->Continue();

        std::vector<Dialog> dialogs;
        while (dialogs.size() <= heldCase.dialogsAfterwards.size()) {
            const std::optional<XWindow> dialog = NextDialogCancelled();
            if (!dialog) break;
            dialogs.push_back(dialog->title == edition.texts->CompressDialogTitle ? Dialog::Compress
                                                                                 : Dialog::Decompress);
        }
        EXPECT_EQ(dialogs, heldCase.dialogsAfterwards);
        EXPECT_TRUE(WaitForEnd());
        EXPECT_TRUE(program_->EndedWith(0));
        // The run itself went to its end undisturbed.
        EXPECT_EQ(NamesInFolder(), (std::set<std::string>{"sample.txt", "sample.txt.qorvn"}));
        return Run::Done;
    }
};

TEST_P(HeldInputTest, IsHandledOnceTheRunIsOverInTheOrderItWasMade) {
    // Start small; the stop may come after the codec is done on a slow or
    // busy machine, and a larger file gives it more time.
    for (const std::size_t megabytes : {2, 8, 32}) {
        if (CompressWithInputMeanwhile(megabytes << 20) == Run::Done) return;
        program_.reset();
        if (HasFailure()) return;
        std::cout << "The codec was done before the program stopped; again with a larger file\n";
    }
    GTEST_SKIP() << "the program could not be stopped while compressing, even a large file";
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldInputTest,
                         ::testing::Combine(::testing::ValuesIn(kEditions), ::testing::ValuesIn(kHeldInputCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- A whole compress-then-decompress run ----------------------------------

class RoundTripTest : public ProgramOnX, public ::testing::WithParamInterface<Edition> {};

TEST_P(RoundTripTest, CompressesAndRestoresAFileByteForByte) {
    const Edition& edition = GetParam();
    const std::string content = TextLike(300 << 10, 7);
    WriteFile("sample.txt", content);
    const std::string packed = PathOf("sample.txt.qorvn");

    Start(edition);
    if (HasFatalFailure()) return;
    Press(kCompressButtonY);
    ASSERT_TRUE(ChooseInDialog(edition.texts->CompressDialogTitle, PathOf("sample.txt")));
    // Once the codec has written its output the dialog is gone for good;
    // Decompress waits, if it must, until Compress has returned.
    ASSERT_TRUE(user_.WaitUntil([&] { return Exists("sample.txt.qorvn"); }, kLimit));
    Press(kDecompressButtonY);

    std::optional<XWindow> dialog;
    ASSERT_TRUE(user_.WaitUntil(
        [&] { return (dialog = user_.MappedWindow(std::string(edition.texts->DecompressDialogTitle))).has_value(); },
        kLimit));
    const std::string packedBytes = ReadFile("sample.txt.qorvn");
    EXPECT_GT(packedBytes.size(), 0u);
    EXPECT_LT(packedBytes.size(), content.size());
    ASSERT_TRUE(std::filesystem::remove(PathOf("sample.txt")));
    ASSERT_TRUE(ChooseInDialog(edition.texts->DecompressDialogTitle, packed));
    // Whether it comes while the dialog is open or while the file is
    // restored, the close request ends the program only after Decompress.
    user_.RequestClose(mainWindow_);

    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(program_->EndedWith(0));
    EXPECT_EQ(ReadFile("sample.txt"), content);
    EXPECT_EQ(ReadFile("sample.txt.qorvn"), packedBytes);
    EXPECT_EQ(NamesInFolder(), (std::set<std::string>{"sample.txt", "sample.txt.qorvn"}));
}

TEST_P(RoundTripTest, StartsInItsOwnFolderAndTakesAFileSizeLimitForAWriteError) {
    const Edition& edition = GetParam();
    const std::string content = TextLike(300 << 10, 7);
    WriteFile("sample.txt", content);

    Start(edition);
    if (HasFatalFailure()) return;
    // The open-file dialog starts in the working folder.
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(program_->Pid()) + "/cwd"),
              std::filesystem::path(edition.program).parent_path());
    Press(kCompressButtonY);
    ASSERT_TRUE(ChooseInDialog(edition.texts->CompressDialogTitle, PathOf("sample.txt")));
    ASSERT_TRUE(user_.WaitUntil([&] { return Exists("sample.txt.qorvn"); }, kLimit));
    user_.RequestClose(mainWindow_);
    ASSERT_TRUE(WaitForEnd());
    const std::string packedBytes = ReadFile("sample.txt.qorvn");
    ASSERT_LT(2 * packedBytes.size(), content.size());
    WriteFile("sample.txt", "an older file");

    // Room for the copy and the unwrapped stream, not for the restored file.
    Start(edition, 2 * packedBytes.size());
    if (HasFatalFailure()) return;
    Press(kDecompressButtonY);
    ASSERT_TRUE(ChooseInDialog(edition.texts->DecompressDialogTitle, PathOf("sample.txt.qorvn")));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(program_->EndedWith(255)) << "a write error ends the program with -1, not a signal";
    EXPECT_EQ(ReadFile("sample.txt"), "an older file");
    EXPECT_TRUE(ReadFile("sample.txt.qorvn") == packedBytes) << "the packed file is not as it was";
    EXPECT_EQ(NamesInFolder(), (std::set<std::string>{"sample.txt", "sample.txt.qorvn"}));
}

INSTANTIATE_TEST_SUITE_P(Editions, RoundTripTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
