/*
 * Tests FindBestPair, which counts a block's two-byte pairs into a reusable PairCountTable and
 * reports the most frequent pair with its count. The fixture keeps one table for a whole test, so
 * the cases also check that counts left by earlier searches never reach later ones. Expected
 * values come from hand-built blocks and, for random blocks, from ReferencePairSearch.
 * EscapeByteFromPairs, read from the same table after a search, is checked against PickEscapeByte.
 */
#include "codec/core/pair_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "reference_encoder.h"
#include "tests/support/random_bytes.h"

namespace codec {
// Lets gtest print a PairSearchResult in failure messages as its count and its pair in hex.
void PrintTo(const PairSearchResult& r, std::ostream* out) {
    *out << "{count " << r.bestCount << ", pair " << std::hex << r.bestPair << "}";
}
}  // namespace codec

namespace {

using codec::FindBestPair;
using codec::PairCountTable;
using codec::PairSearchResult;
using namespace codec_test;

// Packs a pair with first in the low byte and second in the high byte, the layout of the expected
// bestPair values: PairOf(0x61, 0x62) is 0x6261.
constexpr std::uint16_t PairOf(std::uint8_t first, std::uint8_t second) {
    return static_cast<std::uint16_t>(first | second << 8);
}

class PairSearchTest : public ::testing::Test {
protected:
    PairSearchResult Search(const Bytes& block) { return FindBestPair(block, *table_); }
    // Held by unique_ptr, so the table lives on the heap and one instance serves every search in a
    // test.
    std::unique_ptr<PairCountTable> table_ = std::make_unique<PairCountTable>();
};

// Overlapping pairs in a run are not counted, so 100 equal bytes give 50 pairs, not 99, and 2600
// give 1300.
TEST_F(PairSearchTest, EqualBytesCountHalfTheBlock) {
    EXPECT_EQ(Search(Repeat(0x61, 100)), (PairSearchResult{50, 0x6161}));
    EXPECT_EQ(Search(Repeat(0, 100)), (PairSearchResult{50, 0}));
    EXPECT_EQ(Search(Repeat(0xFF, 2600)), (PairSearchResult{1300, 0xFFFF}));
}

// In 'abab…', 'ab' (0x6261) occurs at 50 positions and 'ba' at the 49 in between, so 'ab' wins.
TEST_F(PairSearchTest, AlternatingBytesCountTheFirstPairAtEveryOtherPosition) {
    const PairSearchResult found = Search(Repeat({0x61, 0x62}, 50));
    EXPECT_EQ(found, (PairSearchResult{50, 0x6261}));
    EXPECT_EQ(table_->CountOf(PairOf(0x62, 0x61)), 49);
}

// A run of n equal bytes counts its doubled pair n / 2 times: runs of 2 and 3 give 1, and runs of
// 4 and 5 give 2.
TEST_F(PairSearchTest, RunsCountTheDoubledByteWithoutOverlap) {
    // Runs of 2, 3, 4 and 5 of four different bytes, each between unique bytes.
    const Bytes block = Concat({Bytes{1}, Repeat(0xA0, 2), Bytes{2}, Repeat(0xA1, 3), Bytes{3},
                                Repeat(0xA2, 4), Bytes{4}, Repeat(0xA3, 5), Distinct(78, 5)});
    Search(block);
    EXPECT_EQ(table_->CountOf(PairOf(0xA0, 0xA0)), 1);
    EXPECT_EQ(table_->CountOf(PairOf(0xA1, 0xA1)), 1);
    EXPECT_EQ(table_->CountOf(PairOf(0xA2, 0xA2)), 2);
    EXPECT_EQ(table_->CountOf(PairOf(0xA3, 0xA3)), 2);
    // The pairs that leave a run are counted whatever the run's length.
    EXPECT_EQ(table_->CountOf(PairOf(0xA1, 3)), 1);
    EXPECT_EQ(table_->CountOf(PairOf(0xA3, 5)), 1);
}

TEST_F(PairSearchTest, TieGoesToThePairThatReachedTheCountFirst) {
    // 'xy' reaches 2 at offset 21, 'ab' at 31; both end with 2.
    Bytes block = Distinct(100, 100);
    // put writes a at at - 1 and b at at, so at is the offset of the pair's second byte.
    const auto put = [&block](int at, std::uint8_t a, std::uint8_t b) {
        block[static_cast<std::size_t>(at - 1)] = a;
        block[static_cast<std::size_t>(at)] = b;
    };
    put(5, 'a', 'b');
    put(11, 'x', 'y');
    put(21, 'x', 'y');
    put(31, 'a', 'b');
    EXPECT_EQ(Search(block), (PairSearchResult{2, PairOf('x', 'y')}));
}

// A run that ends on the block's last byte still counts run / 2: runs of 2 and 3 give 1, and a run
// of 4 gives 2.
TEST_F(PairSearchTest, RunReachingTheEndOfTheBlockIsCountedLikeAnyOther) {
    for (const int run : {2, 3, 4}) {
        const Bytes block = Concat({Distinct(static_cast<std::size_t>(100 - run), 1),
                                    Repeat(0xF0, static_cast<std::size_t>(run))});
        Search(block);
        EXPECT_EQ(table_->CountOf(PairOf(0xF0, 0xF0)), run / 2) << run;
    }
}

TEST_F(PairSearchTest, AgreesWithTheReferenceSearchWhateverEarlierRunsLeft) {
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        // Seeds that are multiples of 3 give 2600 bytes and the rest give 100. Each block draws
        // from 2 to 8 values starting at 0 or 200, and every search reuses the same table.
        const int n = seed % 3 == 0 ? 2600 : 100;
        const Bytes block =
            RandomBytes(static_cast<std::size_t>(n), seed, 2 + static_cast<int>(seed % 7), seed % 2 ? 0 : 200);
        EXPECT_EQ(Search(block), ReferencePairSearch(block)) << seed;
    }
}

TEST_F(PairSearchTest, EscapeByteFromThePairsIsTheBlocksEscapeByte) {
    struct Case {
        const char* name;
        Bytes block;
    };
    const Case cases[] = {
        {"one byte", Bytes{1}},
        {"one byte, not 1", Bytes{7}},
        {"1 only first", Concat({Bytes{1}, Repeat(2, 99)})},
        {"1 only last", Concat({Repeat(2, 99), Bytes{1}})},
        {"every value but 254", Concat({Distinct(254, 0), Bytes{255}, Repeat(9, 50)})},
        {"every value from 1", Concat({Distinct(255, 1), Repeat(9, 50)})},
        {"runs", Concat({Repeat(1, 40), Repeat(2, 40), Repeat(4, 20)})},
    };
    codec::ByteSeenTable seen{};
    for (const Case& c : cases) {
        Search(c.block);
        // The escape byte read from the table, given the block's first byte, must equal
        // PickEscapeByte run on the bytes themselves.
        EXPECT_EQ(codec::EscapeByteFromPairs(*table_, c.block.front()), codec::PickEscapeByte(c.block, seen))
            << c.name;
    }
    // Many runs, so that the run numbers start over on the way.
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        const std::size_t size = seed % 3 == 0 ? 2600 : 100;
        const Bytes block = RandomBytes(size, seed, 2 + static_cast<int>(seed * 7 % 254), static_cast<int>(seed % 2));
        Search(block);
        EXPECT_EQ(codec::EscapeByteFromPairs(*table_, block.front()), codec::PickEscapeByte(block, seen))
            << "seed " << seed;
    }
}

TEST_F(PairSearchTest, BlocksWithHighCountsStillStartOnAnEmptyTable) {
    // Each block of one value moves the next run's base up by 1301, so the
    // table is cleared every fifty blocks or so; every search in between
    // must still count from zero.
    std::uint16_t lastBest = 0;
    for (std::uint32_t round = 0; round < 130; ++round) {
        const bool random = round % 3 == 2;
        // Every third round is random over three values from 0x41. The other rounds are 2600
        // copies of 0x41, 0x42 or 0x43 in turn, whose best count is 1300.
        const Bytes block = random ? RandomBytes(2600, round, 3, 0x41) : Repeat(static_cast<std::uint8_t>(0x41 + round % 3), 2600);
        const PairSearchResult found = Search(block);
        ASSERT_EQ(found, ReferencePairSearch(block)) << round;
        EXPECT_EQ(table_->CountOf(found.bestPair), found.bestCount) << round;
        // After a block of 0x41 alone, a block of 0x42 alone holds none of its pairs.
        if (round % 3 == 1) {
            EXPECT_EQ(table_->CountOf(lastBest), 0) << round;
        }
        lastBest = found.bestPair;
    }
}

}  // namespace
