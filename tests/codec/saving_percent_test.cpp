/*
 * Pins the arithmetic of SavedPercent, IsLowGainPass and SavedPercentResult at their boundaries.
 * Also pins the low-gain step and the progress values it gives over a run of low-gain passes.
 */
#include "codec/core/saving_percent.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "codec/core/low_gain.h"

namespace {

using codec::IsLowGainPass;
using codec::SavedPercent;
using codec::SavedPercentResult;

TEST(SavedPercentTest, DivisionFirstDecidesTheTenPercentBoundary) {
    struct Case {
        std::int32_t old, f;
        long double gain;
        bool lowGain;
    };
    // Among ratios of one tenth, 1000→900 and 1190→1071 must give exactly 10. 750→675 and
    // 3000→2700 must give this value and so count as low gain.
    const long double justBelowTen = 10.0L - std::ldexp(1.0L, -57);
    const Case cases[] = {
        {1000, 900, 10.0L, false},
        {1000, 901, 9.9L, true},
        {750, 675, justBelowTen, true},
        {3000, 2700, justBelowTen, true},
        {1190, 1071, 10.0L, false},
    };
    for (const Case& c : cases) {
        // These values are compared exactly, because a 1e-12 tolerance could not tell 10 from the
        // value just below it.
        if (c.gain == 10.0L || c.gain == justBelowTen) {
            EXPECT_EQ(SavedPercent(c.old, c.f), c.gain) << c.old << " " << c.f;
        } else {
            EXPECT_NEAR(static_cast<double>(SavedPercent(c.old, c.f)), static_cast<double>(c.gain), 1e-12);
        }
        EXPECT_EQ(IsLowGainPass(c.old, c.f), c.lowGain) << c.old << " " << c.f;
    }
}

TEST(SavedPercentTest, ResultIsRoundedToFloatThenTruncated) {
    struct Case {
        std::int64_t source, output;
        std::int32_t result;
    };
    // The case 3000→2700 shows the order: the long double just below 10 rounds to the float 10.0
    // before truncation, so the result is 10, not 9. Negatives truncate toward zero: -10.1 gives
    // -10 and -0.5 gives 0.
    const Case cases[] = {
        {1000, 901, 9},     // 9.9
        {3000, 2700, 10},   // 10 - 2^-57 rounds to 10.0f
        {1000, 1101, -10},  // -10.1
        {2600, 2613, 0},    // -0.5
        {100, 114, -14},    // every block raw
        {1000, 1023, -2},
        {2600, 2614, 0},
        {100, 39, 61},
        {0, 14, 0},         // no source bytes: nothing saved
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedPercentResult(c.source, c.output), c.result) << c.source << " " << c.output;
    }
    // A source that shrank to one byte meanwhile still gives a plain negative
    // number, never the value kept for refusals.
    EXPECT_GT(SavedPercentResult(1, 2147483647), std::numeric_limits<std::int32_t>::min());
}

TEST(LowGainTest, StepIsTheFloatNearest298Sixtieths) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(codec::LowGainStep), 0x409EEEEFu);
    EXPECT_EQ(codec::LowGainStep, static_cast<float>(298.0 / 60.0));
}

TEST(LowGainTest, ProgressPositionsClimbToNinetySevenAfter59LowGainPasses) {
    float progress = 0.0f;
    for (int j = 0; j <= 59; ++j) {
        const float value = codec::LowGainProgressValue(progress);
        // The float is widened to double, multiplied by 100 and truncated. At j = 59 the expected
        // 149 × 59 / 90 = 8791 / 90 truncates to 97.
        const int position = static_cast<int>(static_cast<double>(value) * 100.0);
        EXPECT_EQ(position, 149 * j / 90) << j;
        progress = codec::AddLowGainStep(progress);
    }
    EXPECT_EQ(static_cast<int>(static_cast<double>(codec::LowGainProgressValue(0.0f)) * 100.0), 0);
}

}  // namespace
