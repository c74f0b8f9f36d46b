#include "codec/core/compression_run.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "codec/core/low_gain.h"

namespace {

using codec::PassLoopResult;
using codec::RunPassLoop;

// Drives the pass loop with chosen pass outputs and records what it does.
struct FakeRun {
    explicit FakeRun(std::vector<std::int32_t> passOutputs) : outputs(std::move(passOutputs)) {}

    std::vector<std::int32_t> outputs;  // record length of pass k at index k - 1
    std::vector<float> progress;
    std::vector<std::int32_t> inputs;   // dataLength handed to each pass

    PassLoopResult Run(std::int32_t inputLength, std::int32_t blockSize) {
        return RunPassLoop(
            inputLength, blockSize,
            [this](int pass, std::int32_t dataLength) {
                EXPECT_EQ(pass, static_cast<int>(inputs.size()) + 1);
                inputs.push_back(dataLength);
                return outputs.at(static_cast<std::size_t>(pass - 1));
            },
            [this](float value) { progress.push_back(value); });
    }
};

float ValueAfter(int lowGainPasses) {
    float progress = 0.0f;
    for (int j = 0; j < lowGainPasses; ++j) progress = codec::AddLowGainStep(progress);
    return codec::LowGainProgressValue(progress);
}

TEST(RunPassLoopTest, FirstPassThatGrowsOrFallsBelowABlockEndsTheRunAndIsKept) {
    struct Case {
        std::int32_t output;
        bool stops;
    };
    for (const Case c : {Case{1023, true}, Case{1001, true}, Case{99, true}, Case{1000, false},
                         Case{100, false}}) {
        FakeRun run({c.output, 2000});
        const PassLoopResult result = run.Run(1000, 100);
        EXPECT_EQ(result.passCount, c.stops ? 1 : 2) << c.output;
        EXPECT_EQ(result.size, c.stops ? c.output : 2000) << c.output;
        if (c.stops) {
            EXPECT_EQ(run.progress, std::vector<float>{0.0f}) << c.output;
        }
    }
}

TEST(RunPassLoopTest, EachPassTakesTheRecordOfThePassBefore) {
    FakeRun run({1000, 500, 500, 501});
    const PassLoopResult result = run.Run(1000, 100);
    EXPECT_EQ(run.inputs, (std::vector<std::int32_t>{1000, 1000, 500, 500}));
    EXPECT_EQ(result.passCount, 4);
    EXPECT_EQ(result.size, 501);
    // An output as long as its input goes on, as a low-gain pass.
    EXPECT_EQ(result.lowGainCount, 2);
    // Start and end of passes 1 to 3, then the start of pass 4.
    EXPECT_EQ(run.progress, (std::vector<float>{ValueAfter(0), ValueAfter(1), ValueAfter(1),
                                                ValueAfter(1), ValueAfter(1), ValueAfter(2),
                                                ValueAfter(2)}));
}

TEST(RunPassLoopTest, TenPercentBoundaryFollowsTheDivisionFirstRule) {
    FakeRun notLow({900, 901});
    EXPECT_EQ(notLow.Run(1000, 100).lowGainCount, 0);
    FakeRun low({2700, 2701});
    EXPECT_EQ(low.Run(3000, 100).lowGainCount, 1);
}

TEST(RunPassLoopTest, SixtiethLowGainPassEndsTheRunWithTheBarAt97) {
    FakeRun run(std::vector<std::int32_t>(61, 5000));
    const PassLoopResult result = run.Run(5000, 2600);
    EXPECT_EQ(result.passCount, 60);
    EXPECT_EQ(result.lowGainCount, 60);
    EXPECT_EQ(result.size, 5000);
    // Each pass sets the bar at its start and, except the last, at its end.
    ASSERT_EQ(run.progress.size(), 119u);
    for (int k = 1; k <= 60; ++k) {
        EXPECT_EQ(run.progress[static_cast<std::size_t>(2 * k - 2)], ValueAfter(k - 1)) << k;
    }
    EXPECT_EQ(run.progress.back(), ValueAfter(59));
    EXPECT_EQ(static_cast<int>(static_cast<double>(run.progress.back()) * 100.0), 97);
}

TEST(RunPassLoopTest, LowGainPassesNeedNotFollowOneAnother) {
    // Low-gain passes (no change) alternate with passes that save 20 percent.
    std::vector<std::int32_t> outputs;
    std::int32_t size = 2000000000;
    for (int k = 1; k <= 200; ++k) {
        if (k % 2 == 0) size = size / 10 * 8;
        outputs.push_back(size);
    }
    FakeRun run(outputs);
    const PassLoopResult result = run.Run(2000000000, 2600);
    EXPECT_EQ(result.lowGainCount, 60);
    EXPECT_EQ(result.passCount, 119);
    EXPECT_EQ(result.size, outputs[118]);
}

}  // namespace
