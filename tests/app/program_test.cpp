// The two real programs, each in a child process on Qt's "vnc" platform: a
// test clicks their buttons and presses keys as a user would, and checks the
// exit code they end with.
//
// Nothing is typed into the open-file dialog here: on this platform the
// dialog's completion popup, shown as a typed path is accepted, can stay in
// the platform's list of windows after the dialog is gone, and the next click
// or redraw then reads freed memory (under AddressSanitizer the program dies
// at once). Runs that choose files, and input made while a command runs, are
// tested on a real X server (program_on_x_test.cpp).
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <functional>
#include <optional>

#include "tests/support/main_window_layout.h"
#include "tests/support/vnc_input.h"

using qrvn_test::VncInput;

namespace {

// Wide enough that the open-file dialog, in the middle, leaves the main
// window uncovered.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// Generous: the programs run under sanitizers too.
constexpr int kWaitMilliseconds = 30000;
constexpr int kPollMilliseconds = 50;
constexpr std::uint32_t kEscape = 0xff1b;

// The main window has no frame on this platform: its client area starts at
// its outer corner.
QPoint ButtonCentreOnScreen(int buttonY) {
    const qrvn_test::ClientPoint centre = qrvn_test::ButtonCentre(buttonY);
    return QPoint(qrvn_test::kMainWindowX + centre.x, qrvn_test::kMainWindowY + centre.y);
}
const QPoint kCompress = ButtonCentreOnScreen(qrvn_test::kCompressButtonY);
const QPoint kExit = ButtonCentreOnScreen(qrvn_test::kExitButtonY);
// Covered by the open-file dialog, which opens in the middle of the screen,
// and by no other window of the program.
const QPoint kDialogPoint(kScreenWidth / 2, kScreenHeight / 2 + 120);

bool WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kWaitMilliseconds);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

class RunningProgram {
public:
    explicit RunningProgram(const QString& path) {
        const std::uint16_t port = qrvn_test::FreeLocalPort();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM",
                           QString("vnc:size=%1x%2:port=%3").arg(kScreenWidth).arg(kScreenHeight).arg(port));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(path, {});
        connected_ = process_.waitForStarted() && input_.Connect(port, kWaitMilliseconds);
    }
    ~RunningProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool Connected() const { return connected_; }
    VncInput& Input() { return input_; }

    // Whether a window covers the point, or nothing while the program does
    // not answer.
    std::optional<bool> Shows(QPoint point) {
        const QImage pixel = input_.Screen(QRect(point, QSize(1, 1)));
        if (pixel.isNull()) return std::nullopt;
        return pixel.pixel(0, 0) != qRgb(0, 0, 0);
    }
    bool WaitUntilShown(QPoint point) { return WaitUntil([&] { return Shows(point) == true; }); }
    bool WaitUntilGone(QPoint point) { return WaitUntil([&] { return Shows(point) == false; }); }

    // True when the program ended by itself with this exit code.
    bool EndsWith(int code) {
        if (!process_.waitForFinished(kWaitMilliseconds)) return false;
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == code;
    }
    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
    VncInput input_;
    bool connected_ = false;
};

class ProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramTest, StartsWithItsMainWindowAndExitEndsItWithCodeZero) {
    RunningProgram program(GetParam());
    ASSERT_TRUE(program.Connected());
    ASSERT_TRUE(program.WaitUntilShown(kExit));
    program.Input().Click(kExit.x(), kExit.y());
    EXPECT_TRUE(program.EndsWith(0));
}

TEST_P(ProgramTest, ExitPressedWhileTheOpenDialogIsOpenEndsItOnceTheCommandReturns) {
    RunningProgram program(GetParam());
    ASSERT_TRUE(program.Connected());
    ASSERT_TRUE(program.WaitUntilShown(kExit));
    program.Input().Click(kCompress.x(), kCompress.y());
    ASSERT_TRUE(program.WaitUntilShown(kDialogPoint));
    // The dialog has no owner: the main window takes the press meanwhile.
    program.Input().Click(kExit.x(), kExit.y());
    EXPECT_TRUE(program.Running());
    program.Input().Key(kEscape);  // cancels the dialog: the command ends
    EXPECT_TRUE(program.EndsWith(0));
}

INSTANTIATE_TEST_SUITE_P(Editions, ProgramTest, ::testing::Values(QRVN_COMPRESSOR_EN, QRVN_COMPRESSOR_IT),
                         [](const auto& info) { return info.index == 0 ? "English" : "Italian"; });

}  // namespace
