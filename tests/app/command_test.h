#pragma once
// Runs a Compress or Decompress command as the user would: the main window
// is up, the real open-file dialog is answered with a file or cancelled,
// and the files beside the chosen one are looked at afterwards.
#include <gtest/gtest.h>
#include <QEvent>
#include <QObject>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_files.h"
#include "app/main_window.h"
#include "platform/gui.h"
#include "tests/app/command_runner.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/gui_events.h"
#include "tests/support/packed_form.h"
#include "tests/support/squatter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/top_level_windows.h"

namespace qrvn_test {

// Calls back at every paint of the watched window.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) onPaint_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onPaint_;
};

// Short contents as they are, long ones by size and hash, so that a failure
// message stays readable.
inline std::string Shown(const std::string& bytes) {
    if (bytes.size() <= 40) return bytes;
    return std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>()(bytes));
}

class CommandTest : public TempFolderTest {
protected:
    // Every name in the folder with what it holds now, in name order.
    std::vector<std::string> Listing() const {
        std::vector<std::string> listing;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            std::string line = name;
            if (entry.is_directory()) {
                line += '/';
            } else if (!entry.is_regular_file()) {
                line += '|';  // a named pipe: opening it would wait for a writer
            } else {
                line += '=';
                line += Shown(ReadFile(name));
            }
            listing.push_back(line);
        }
        std::sort(listing.begin(), listing.end());
        return listing;
    }

    void SetUp() override {
        TempFolderTest::SetUp();
        CreateBareMainWindow();
        app::MainWindow->Widget()->installEventFilter(&paintWatcher_);
        DrainGuiEvents();
    }
    void TearDown() override {
        platform::FreeGadget(app::MainWindow);
        app::MainWindow = nullptr;
        EXPECT_TRUE(VisibleTopLevelWindows().empty()) << "a window outlived its command";
        EXPECT_EQ(app::InStream, nullptr) << "a stream stayed open";
        EXPECT_EQ(app::OutStream, nullptr) << "a stream stayed open";
        TempFolderTest::TearDown();
    }

    // Runs command, answering its dialog with the file name (cancelling
    // when it is empty). Returns what the dialog looked like.
    SeenFileDialog Run(int (*command)(), const std::string& name) {
        FileDialogAnswer answer(name.empty() ? "" : PathOf(name),
                                [this](QFileDialog*) { paintsBeforeDialog_ = paints_.size(); });
        paints_.clear();
        EXPECT_EQ(command(), 0);
        return answer.Seen();
    }

    struct ProgramEnd {
        int exitCode = 0;
        std::string lastErrorLine;
    };
    // Runs the command in a process of its own, as the program runs it, with
    // a file-size limit: every write past that size fails, as on a full disk.
    // With diskBytes, the folder is also on a disk of that size of its own
    // while the command runs; the exit code is kNoSmallDisk when the system
    // lets the runner make no such disk.
    ProgramEnd RunAsProgramOnFullDisk(const char* command, const std::string& name, std::int64_t sizeLimit,
                                      std::optional<std::int64_t> diskBytes = std::nullopt) {
        QStringList arguments{command, QString::fromStdString(PathOf(name)), QString::number(sizeLimit)};
        if (diskBytes) arguments << QString::number(*diskBytes);
        QProcess program;
        program.start(QStringLiteral(QRVN_COMMAND_RUNNER), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        return {program.exitCode(), lines.isEmpty() ? std::string() : lines.last().toStdString()};
    }

    // What the fixture notes at each paint of the main window.
    std::function<std::string()> noteAtPaint_ = [] { return std::string(); };
    std::vector<std::string> paints_;
    std::size_t paintsBeforeDialog_ = 0;

private:
    PaintWatcher paintWatcher_{[this] { paints_.push_back(noteAtPaint_()); }};
};

}  // namespace qrvn_test
