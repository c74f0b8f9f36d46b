/*
 * Checks FindRepeatedPattern, which for a window length reports how often its best repeated window
 * occurs, counted greedily without overlap, and the 1-based position of the last occurrence
 * counted. The caller owns the PatternSlotTables. Each test shares one set of tables across all
 * its searches, so later searches run on tables that earlier ones filled. The cases cover blocks
 * with no repeat, runs of one byte, windows whose sums collide, ties, an occurrence at the very
 * end, agreement with ReferenceSlotSearch, and the optional table that marks which byte values a
 * block holds.
 */
#include "codec/core/slot_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "reference_encoder.h"
#include "tests/support/random_bytes.h"

namespace {

using codec::FindRepeatedPattern;
using codec::PatternSlotTables;
using codec::SlotSearchResult;
using namespace codec_test;

// Each length is double the one before; the reuse test lets every length after the first build on
// the sums the previous one left.
constexpr int kLengths[] = {4, 8, 16, 32};

}  // namespace

namespace codec {
// Lets gtest print a result in failure messages as its count and position.
void PrintTo(const SlotSearchResult& r, std::ostream* out) {
    *out << "{count " << r.bestCount << ", position " << r.bestPosition << "}";
}
}  // namespace codec

namespace {

class SlotSearchTest : public ::testing::Test {
protected:
    SlotSearchResult Search(int length, const Bytes& block) {
        return FindRepeatedPattern(length, block, *tables_);
    }
    // Created once per test and never reset, so each search meets whatever earlier searches left
    // in the tables.
    std::unique_ptr<PatternSlotTables> tables_ = std::make_unique<PatternSlotTables>();
};

// With every byte distinct no window repeats, and the result falls back to count 1 at position 1
// for each length.
TEST_F(SlotSearchTest, BlockThatRepeatsNothingGivesCountOneAtOffsetOne) {
    for (const int length : kLengths) {
        const SlotSearchResult found = Search(length, Distinct(100, 0));
        EXPECT_EQ(found.bestCount, 1) << length;
        EXPECT_EQ(found.bestPosition, 1) << length;
    }
}

// A block of n equal bytes holds n / L whole windows back to back: for n = 100 and L = 8 the
// windows start at 1, 9, ..., 89, giving count 12 and position 1 + 11 x 8 = 89.
TEST_F(SlotSearchTest, EqualBytesCountEveryLthWindowAndReportTheLastCounted) {
    struct Case {
        int n, length, count, position;
    };
    const Case cases[] = {
        {100, 4, 25, 97},      {100, 8, 12, 89},      {100, 16, 6, 81},      {100, 32, 3, 65},
        {2600, 4, 650, 2597},  {2600, 8, 325, 2593},  {2600, 16, 162, 2577}, {2600, 32, 81, 2561},
    };
    // Zero, a letter and 0xFF, so the expected counts must hold whatever the repeated byte is.
    for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0x61}, std::uint8_t{0xFF}}) {
        for (const Case& c : cases) {
            const SlotSearchResult found = Search(c.length, Repeat(value, static_cast<std::size_t>(c.n)));
            EXPECT_EQ(found.bestCount, c.count) << c.n << " " << c.length << " " << int{value};
            EXPECT_EQ(found.bestPosition, c.position) << c.n << " " << c.length << " " << int{value};
        }
    }
}

TEST_F(SlotSearchTest, RunOfZerosAmidUniqueBytesIsCountedGreedily) {
    // Zero windows alone land in slot 0, so its count is the run's count.
    struct Case {
        int run, count;
    };
    // A run of r zeros holds r / 4 whole windows, rounded down: 7 gives 1, 11 gives 2, 12 gives 3.
    for (const Case c : {Case{4, 1}, Case{5, 1}, Case{6, 1}, Case{7, 1}, Case{8, 2}, Case{11, 2},
                         Case{12, 3}}) {
        const Bytes block = Concat({Distinct(30, 1), Repeat(0, static_cast<std::size_t>(c.run)),
                                    Distinct(static_cast<std::size_t>(70 - c.run), 100)});
        const SlotSearchResult found = Search(4, block);
        EXPECT_EQ(tables_->length4.CountOf(0), c.count) << c.run;
        // A single occurrence is no repeat, so only the count of 1 is checked, not the position.
        if (c.count > 1) {
            EXPECT_EQ(found.bestCount, c.count) << c.run;
            // The run starts at offset 31; the last count is 4 x (count - 1) on.
            EXPECT_EQ(found.bestPosition, 31 + 4 * (c.count - 1)) << c.run;
        } else {
            EXPECT_EQ(found.bestCount, 1) << c.run;
        }
    }
}

// ABCD and DCBA have the same byte sum, yet the DCBA windows, repeated 24 times, are refused
// instead of counted, so the result stays at count 1, position 1.
TEST_F(SlotSearchTest, WindowWithTheSameSumButOtherBytesIsRefused) {
    const Bytes block = Concat({Bytes{0x41, 0x42, 0x43, 0x44}, Repeat({0x44, 0x43, 0x42, 0x41}, 24)});
    const SlotSearchResult found = Search(4, block);
    EXPECT_EQ(found.bestCount, 1);
    EXPECT_EQ(found.bestPosition, 1);
}

TEST_F(SlotSearchTest, TieGoesToThePatternThatReachedTheCountFirst) {
    // P = 00 x 4 at 10, 30, 50; Q = FF x 4 at 20, 40, 45; unique bytes elsewhere.
    Bytes block = Distinct(100, 1);
    for (const int at : {10, 30, 50}) std::fill_n(block.begin() + (at - 1), 4, 0x00);
    for (const int at : {20, 40, 45}) std::fill_n(block.begin() + (at - 1), 4, 0xFF);
    const SlotSearchResult found = Search(4, block);
    // Both patterns reach a count of 3; Q's third occurrence at 45 comes before P's at 50, so Q
    // wins.
    EXPECT_EQ(found.bestCount, 3);
    EXPECT_EQ(found.bestPosition, 45);
}

TEST_F(SlotSearchTest, OccurrenceEndingAtTheLastByteIsCounted) {
    for (const int length : kLengths) {
        // L zeros at each end of a 100-byte block; the second run starts at 100 - L + 1 (69 for L
        // = 32) and ends on the last byte.
        const Bytes block = Concat({Repeat(0, static_cast<std::size_t>(length)),
                                    Distinct(static_cast<std::size_t>(100 - 2 * length), 1),
                                    Repeat(0, static_cast<std::size_t>(length))});
        const SlotSearchResult found = Search(length, block);
        EXPECT_EQ(found.bestCount, 2) << length;
        EXPECT_EQ(found.bestPosition, 100 - length + 1) << length;
    }
}

TEST_F(SlotSearchTest, AgreesWithTheReferenceSearchWhateverEarlierRunsLeft) {
    // Few byte values make many repeats and many colliding sums.
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        // Every third seed uses a 2600-byte block and the rest use 100 bytes; the alphabet holds
        // 2, 5, 8, 11 or 14 values.
        const int n = seed % 3 == 0 ? 2600 : 100;
        const int alphabet = 2 + static_cast<int>(seed % 5) * 3;
        Bytes block = RandomBytes(static_cast<std::size_t>(n), seed, alphabet, seed % 2 ? 0 : 40);
        if (seed % 4 == 1) {
            // Splice in copies of a pattern so long repeats occur too.
            const Bytes part = RandomBytes(static_cast<std::size_t>(4 + seed % 37), seed + 1000);
            // Copies start at seed % 11 with gaps of seed % 5 bytes, stopping before one would run
            // past the end of the block.
            for (std::size_t at = seed % 11; at + part.size() <= block.size(); at += part.size() + seed % 5) {
                std::copy(part.begin(), part.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        for (const int length : kLengths) {
            // These searches run on tables left by earlier seeds and lengths, so stale contents
            // must not change the result.
            EXPECT_EQ(Search(length, block), ReferenceSlotSearch(length, block)) << seed << " " << length;
        }
        // Each length after the first built on the sums of the one before.
        for (const int length : kLengths) {
            // The flag is true only once a search at half the length has just run in this same
            // loop, so the tables hold the sums it builds on.
            EXPECT_EQ(FindRepeatedPattern(length, block, *tables_, length > kLengths[0]),
                      ReferenceSlotSearch(length, block))
                << seed << " " << length << " after " << length / 2;
        }
    }
}

TEST_F(SlotSearchTest, MarkingTheBytesFindsTheSamePatternAndEveryByteOfTheBlock) {
    // Sizes include an empty block, blocks shorter than every length, and sizes just either side
    // of 32 and 64.
    const std::size_t sizes[] = {0, 1, 3, 4, 5, 31, 32, 33, 64, 65, 100, 2599, 2600};
    std::uint32_t seed = 1;
    for (const std::size_t size : sizes) {
        for (const int values : {2, 7, 256}) {
            const Bytes block = RandomBytes(size, seed++, values, values == 256 ? 0 : 60);
            // Marks exactly the byte values present, which the search must reproduce in seen for
            // every length.
            codec::ByteSeenTable expected{};
            for (const std::uint8_t byte : block) expected[byte] = 1;
            for (const int length : kLengths) {
                codec::ByteSeenTable seen{};
                const SlotSearchResult found = FindRepeatedPattern(length, block, *tables_, false, &seen);
                EXPECT_EQ(seen, expected) << "size " << size << " values " << values << " length " << length;
                // Marking the bytes must not change what the search finds.
                EXPECT_EQ(found, Search(length, block)) << "size " << size << " values " << values << " length " << length;
            }
        }
    }
}

}  // namespace
