// How the process starts, and how it ends: normally, and on a stream error
// that nothing caught.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/default_error_handler.h"
#include "platform/end_program.h"
#include "platform/start_runtime.h"
#include "platform/t_stream.h"
#include "tests/support/file_size_limit.h"

namespace {

class ProcessEndTest : public ::testing::Test {
protected:
    // The threadsafe style re-runs the test binary for each death test instead of forking the
    // running process, which matters once other threads may exist.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Set only by the body in the pass-through test, and reset there first so that an earlier run
// cannot satisfy the check.
bool bodyRan = false;

TEST_F(ProcessEndTest, EndProgramExitsWithZeroThroughTheNormalExit) {
    EXPECT_EXIT(
        {
            // Normal exit runs atexit handlers and flushes C streams.
            std::atexit([] { std::fputs("atexit ran\n", stderr); });
            std::fputs("buffered", stdout);
            platform::EndProgram();
        },
        ::testing::ExitedWithCode(0), "atexit ran");
}

TEST_F(ProcessEndTest, StreamErrorsEndTheProcessWithTheirTextAndExitCode255) {
    // Exit code 255 and the message anchored at both ends show that the handler prints the
    // exception's text and one newline, nothing more.
    EXPECT_EXIT(platform::RunWithDefaultErrorHandler([] { throw platform::TStreamReadException(); }),
                ::testing::ExitedWithCode(255), "^Error reading from stream\n$");
    EXPECT_EXIT(platform::RunWithDefaultErrorHandler([] { throw platform::TStreamWriteException(); }),
                ::testing::ExitedWithCode(255), "^Error writing to stream\n$");
}

TEST_F(ProcessEndTest, ABodyThatReturnsReturnsAndOtherErrorsPassThrough) {
    bodyRan = false;
    platform::RunWithDefaultErrorHandler([] { bodyRan = true; });
    EXPECT_TRUE(bodyRan);
    EXPECT_THROW(platform::RunWithDefaultErrorHandler([] { throw std::logic_error("other"); }),
                 std::logic_error);
}

// Writes more than a file-size limit lets through after the start, and
// says how that ended.
[[noreturn]] void WritePastAFileSizeLimit(const std::string& path) {
    platform::StartRuntime();
    // Applied after StartRuntime: the test expects the write past 1000 bytes to surface as a
    // TStreamWriteException, caught below, rather than ending the process some other way.
    qrvn_test::LimitFileSize(1000);
    // A hundred times the 1000-byte limit, so the write fails whether it fails in WriteBytes or in
    // Close, both inside the try.
    const std::vector<std::uint8_t> bytes(100000, 7);
    try {
        auto out = platform::TStream::OpenFile(path, "wb");
        out->WriteBytes(bytes.data(), bytes.size());
        out->Close();
    } catch (const platform::TStreamWriteException& error) {
        // The child exits here, so nothing else removes the partial file from the shared temp
        // folder.
        std::remove(path.c_str());
        std::fputs(error.what(), stderr);
        std::exit(0);
    }
    // Reaching here means no write error was raised, and exit code 1 fails the expectation.
    std::exit(1);
}

TEST_F(ProcessEndTest, AfterStartAFileSizeLimitIsAnOrdinaryWriteError) {
    // The process id keeps this name apart from other runs of the same test at the same time.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("start_runtime_test_" + std::to_string(getpid()))).string();
    // No newline is expected, since the child writes what() alone.
    EXPECT_EXIT(WritePastAFileSizeLimit(path), ::testing::ExitedWithCode(0), "^Error writing to stream$");
}

TEST_F(ProcessEndTest, AfterStartTheWorkingFolderHoldsTheProgram) {
    // Starting from the root folder keeps a working folder that already holds the program from
    // passing the check; /proc/self/exe gives the program's real path.
    EXPECT_EXIT(
        {
            if (chdir("/") != 0) std::exit(2);
            platform::StartRuntime();
            const auto program = std::filesystem::read_symlink("/proc/self/exe");
            std::fputs(std::filesystem::current_path() == program.parent_path() ? "there" : "elsewhere", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^there$");
}

}  // namespace
