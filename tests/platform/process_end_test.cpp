// How the process ends: normally, and on a stream error that nothing caught.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/default_error_handler.h"
#include "platform/end_program.h"
#include "platform/t_stream.h"

namespace {

class ProcessEndTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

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

}  // namespace
