#include "codec/core/search_cascade.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/bytes.h"

namespace {

using codec::BlockWorkspace;
using codec::RunSearchCascade;
using namespace qrvn_test;

const Bytes kAbcd = Text("abcd");

// Fills the block up to 100 bytes with unique high bytes, which repeat nothing.
Bytes Padded(const Bytes& start) {
    return Concat({start, Distinct(100 - start.size(), 0x80)});
}

struct Outcome {
    int length;
    Bytes pattern;
    bool sixteenRan;
    bool thirtyTwoRan;
};

Outcome Cascade(const Bytes& block, int pass) {
    auto workspace = std::make_unique<BlockWorkspace>();
    const int length = RunSearchCascade(block, pass, *workspace);
    return {length,
            Bytes(workspace->pattern.begin(), workspace->pattern.begin() + length),
            // Every block here is longer than 32 bytes, so a stage that ran
            // left windows behind.
            workspace->slotTables.length16.windows > 0,
            workspace->slotTables.length32.windows > 0};
}

TEST(SearchCascadeTest, StagesGatesAndCosts) {
    // 32 random bytes that hold each value once: three copies.
    const Bytes unique32 = Distinct(32, 0x20);
    struct Case {
        const char* name;
        Bytes block;
        int pass;
        Bytes pattern;  // empty: the block stays raw
    };
    const Case cases[] = {
        // 4-byte count 10 (cost 76), 8-byte count 5 (cost 75): 8 bytes win.
        {"10 then 5", Padded(Repeat(kAbcd, 10)), 5, Repeat(kAbcd, 2)},
        // 4-byte count 10 (76), 8-byte count 4 (82): the 4-byte pattern stays.
        {"10 then 4",
         Padded(Concat({Repeat(kAbcd, 8), Text("X"), kAbcd, Text("Y"), kAbcd})), 5, kAbcd},
        // Counts 8 and 4 both cost 82: the later, longer one wins.
        {"equal costs", Padded(Repeat(kAbcd, 8)), 5, Repeat(kAbcd, 2)},
        // Pass 14 has no 8-byte stage: 16 bytes (cost 88) lose to 4 (82).
        {"pass 14 equal costs", Padded(Repeat(kAbcd, 8)), 14, kAbcd},
        // Equal bytes: 4 -> 31, 8 -> 26, 16 -> 28.
        {"pass 13 equal bytes", Repeat('z', 100), 13, Repeat('z', 8)},
        {"pass 14 equal bytes", Repeat('z', 100), 14, Repeat('z', 16)},
        // Three copies of 32 bytes: 97, 89, 73, then 41 where the 32-byte stage runs.
        {"pass 3 thirty-two", Padded(Repeat(unique32, 3)), 3, unique32},
        {"pass 4 thirty-two", Padded(Repeat(unique32, 3)), 4, Bytes(unique32.begin(), unique32.begin() + 16)},
        // A 4-byte count of 2 costs exactly n and is taken.
        {"4-byte count 2", Padded(Concat({kAbcd, Text("XY"), kAbcd})), 1, kAbcd},
        {"4-byte count 1", Distinct(100, 1), 1, {}},
        // From pass 15 on only pairs count: 3 copies cost n + 1, 4 cost n.
        {"pair count 3", Padded(Repeat(kAbcd, 3)), 15, {}},
        {"pair count 4", Padded(Concat({Text("ab1ab2ab3ab")})), 15, Text("ab")},
        {"pair count 3, pass 14", Padded(Repeat(kAbcd, 3)), 14, kAbcd},
        {"pass 255", Repeat('q', 100), 255, Repeat('q', 2)},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Cascade(c.block, c.pass);
        EXPECT_EQ(outcome.length, static_cast<int>(c.pattern.size())) << c.name;
        EXPECT_EQ(outcome.pattern, c.pattern) << c.name;
    }
}

TEST(SearchCascadeTest, LaterStagesRunOnlyAfterAnAcceptedOne) {
    // Accepted 8-byte stage: the 16-byte stage runs.
    EXPECT_TRUE(Cascade(Padded(Repeat(kAbcd, 10)), 5).sixteenRan);
    // Rejected 8-byte stage: it does not.
    EXPECT_FALSE(
        Cascade(Padded(Concat({Repeat(kAbcd, 8), Text("X"), kAbcd, Text("Y"), kAbcd})), 5).sixteenRan);
    // Pass 14 goes from 4 to 16 bytes; after a rejected 4-byte stage nothing runs.
    EXPECT_TRUE(Cascade(Padded(Repeat(kAbcd, 8)), 14).sixteenRan);
    EXPECT_FALSE(Cascade(Distinct(100, 1), 14).sixteenRan);
    // The 32-byte stage runs up to pass 3 only.
    EXPECT_FALSE(Cascade(Repeat(0, 100), 1).thirtyTwoRan);  // the 16-byte stage lost
    EXPECT_TRUE(Cascade(Padded(Repeat(Distinct(32, 0x20), 3)), 3).thirtyTwoRan);
    EXPECT_FALSE(Cascade(Padded(Repeat(Distinct(32, 0x20), 3)), 4).thirtyTwoRan);
}

TEST(SearchCascadeTest, RejectedStageKeepsThePatternOfTheOneBefore) {
    // Pattern bytes left from an earlier block must not leak into this one:
    // the 8-byte stage is rejected, the first four bytes are the 4-byte pattern.
    auto workspace = std::make_unique<BlockWorkspace>();
    ASSERT_EQ(RunSearchCascade(Repeat('z', 100), 1, *workspace), 8);
    const Bytes block = Padded(Concat({Repeat(kAbcd, 8), Text("X"), kAbcd, Text("Y"), kAbcd}));
    ASSERT_EQ(RunSearchCascade(block, 5, *workspace), 4);
    EXPECT_EQ(Bytes(workspace->pattern.begin(), workspace->pattern.begin() + 4), kAbcd);
}

}  // namespace
