/*
 * Checks the block record writer against records built by hand: EncodeBlock writes one record at
 * an output offset and returns its end, raw when the pattern length is zero, otherwise a pattern
 * record whose body swaps each occurrence, taken greedily from the left, for the escape.
 * EncodeFullBlock, which picks the pattern using a workspace, is held to size bounds, and
 * PairMatchMask to its portable version.
 */
#include "codec/core/block_encoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "codec/core/pair_match.h"
#include "codec/core/pass_encoder.h"
#include "stream_builder.h"
#include "tests/support/random_bytes.h"

namespace {

using codec::EncodeBlock;
using namespace codec_test;

constexpr std::uint8_t kE = 0x01;

// The record EncodeBlock writes for the block at offset 0 of a fresh output.
Bytes EncodedBlock(const Bytes& block, const Bytes& pattern, int escape = kE) {
    // Filled with 0xEE and 64 bytes longer than the block so a record longer than the block still
    // fits; the result is cut at the returned end.
    Bytes output(block.size() + 64, 0xEE);
    const std::int32_t end =
        EncodeBlock(block, static_cast<int>(pattern.size()), pattern, escape, output, 0);
    output.resize(static_cast<std::size_t>(end));
    return output;
}

// Runs of 5, 3 and 2 b's become E E b, E b and E: pairs are replaced from the left and an odd byte
// stays literal.
TEST(EncodeBlockTest, PairOfEqualBytesIsReplacedGreedilyInRuns) {
    const std::uint8_t b = 0x62;
    const Bytes block = Concat({Bytes{0x10}, Repeat(b, 5), Bytes{0x11}, Repeat(b, 3), Bytes{0x12},
                                Repeat(b, 2), Bytes{0x13}, Distinct(84, 0x20)});
    const Bytes body = Concat({Bytes{0x10, kE, kE, b, 0x11, kE, b, 0x12, kE, 0x13}, Distinct(84, 0x20)});
    EXPECT_EQ(EncodedBlock(block, {b, b}), PatternBlock(kE, {b, b}, body));
}

// In ababab then c, the occurrence at 0 is replaced; the one at 2 overlaps it and the one at 4 is
// cut short by c, so the body is E a b c.
TEST(EncodeBlockTest, OccurrenceOverlappingAReplacedOneStaysLiteral) {
    const Bytes pattern{0x61, 0x62, 0x61, 0x62};
    const Bytes block = Concat({Bytes{0x61, 0x62, 0x61, 0x62, 0x61, 0x62, 0x63}, Distinct(93, 0x70)});
    const Bytes body = Concat({Bytes{kE, 0x61, 0x62, 0x63}, Distinct(93, 0x70)});
    EXPECT_EQ(EncodedBlock(block, pattern), PatternBlock(kE, pattern, body));
}

TEST(EncodeBlockTest, OccurrenceEndingAtTheLastByteIsReplaced) {
    for (const int length : {2, 4, 8, 16, 32}) {
        const Bytes pattern = Distinct(static_cast<std::size_t>(length), 0x80);
        // The pattern starts at n - L + 1; one byte later would not fit.
        const Bytes block = Concat({Distinct(static_cast<std::size_t>(100 - length), 0x02), pattern});
        const Bytes body = Concat({Distinct(static_cast<std::size_t>(100 - length), 0x02), Bytes{kE}});
        EXPECT_EQ(EncodedBlock(block, pattern), PatternBlock(kE, pattern, body)) << length;

        // A partial pattern at the end stays literal.
        const Bytes cut(pattern.begin(), pattern.end() - 1);
        // 101 - L bytes plus L - 1 pattern bytes make 100 with no whole occurrence, yet a pattern
        // record is still written, its body the whole block.
        const Bytes shorter = Concat({Distinct(static_cast<std::size_t>(101 - length), 0x02), cut});
        EXPECT_EQ(EncodedBlock(shorter, pattern), PatternBlock(kE, pattern, shorter)) << length;
    }
}

TEST(EncodeBlockTest, WordCompareFindsMismatchesPastTheFirstTwoBytes) {
    const Bytes pattern = Text("abcdefgh");
    // The windows at 0 and 8 match the first two bytes but differ at the eighth and third; only
    // the one at 16 is replaced.
    const Bytes block = Concat({Text("abcdefgXabXdefghabcdefgh"), Distinct(76, 0x80)});
    const Bytes body = Concat({Text("abcdefgXabXdefgh"), Bytes{kE}, Distinct(76, 0x80)});
    EXPECT_EQ(EncodedBlock(block, pattern), PatternBlock(kE, pattern, body));
}

TEST(EncodeBlockTest, RawRecordIsTheMarkerAndTheBlock) {
    const Bytes block = RandomBytes(2600, 3);
    EXPECT_EQ(EncodedBlock(block, {}), RawBlock(block));
}

TEST(EncodeBlockTest, RecordsFollowOneAnotherWithoutGaps) {
    const Bytes first = Repeat('a', 100);
    const Bytes second = Distinct(100, 0);
    Bytes output(300, 0xEE);
    const Bytes pattern = Repeat('a', 4);
    std::int32_t f = EncodeBlock(first, 4, pattern, kE, output, 4);
    // Offset 4, two leading bytes, the four pattern bytes and 25 escapes for 100 a's taken in
    // fours.
    EXPECT_EQ(f, 4 + 2 + 4 + 25);
    f = EncodeBlock(second, 0, {}, kE, output, f);
    // A raw record is one 0x00 marker then the 100 bytes, ending at 136 with the fill untouched
    // after it.
    EXPECT_EQ(f, 35 + 101);
    EXPECT_EQ(output[35], 0x00);
    EXPECT_EQ(output[36], 0x00);
    EXPECT_EQ(output[135], 99);
    EXPECT_EQ(output[136], 0xEE);
}

TEST(EncodeFullBlockTest, BlockHoldingEveryValueFromOneTo255StaysRaw) {
    // Long repeats, but no escape byte: raw without a search.
    const Bytes block = Concat({Distinct(256, 0), Repeat(0, 2344)});
    auto workspace = std::make_unique<codec::BlockWorkspace>();
    Bytes output(3000, 0xEE);
    const std::int32_t end = codec::EncodeFullBlock(block, 1, *workspace, output, 0);
    EXPECT_EQ(end, 2601);
    EXPECT_EQ(Bytes(output.begin(), output.begin() + end), RawBlock(block));
    EXPECT_EQ(workspace->slotTables.length4.windows, 0) << "the 4-byte search ran";
}

TEST(EncodeFullBlockTest, PatternRecordIsNeverLongerThanTheBlock) {
    // The encoder replaces exactly the occurrences the accepted search
    // counted, so the record is as long as the cost the cascade accepted.
    auto workspace = std::make_unique<codec::BlockWorkspace>();
    Bytes output(2700);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Every fourth seed gives a 2600-byte block, others 100, over 2 to 10 letters from 'a',
        // with passes 1 to 20 and one workspace reused throughout.
        const std::size_t n = seed % 4 == 0 ? 2600 : 100;
        const Bytes block = RandomBytes(n, seed, 2 + static_cast<int>(seed % 9), 'a');
        const int pass = 1 + static_cast<int>(seed % 20);
        const std::int32_t end = codec::EncodeFullBlock(block, pass, *workspace, output, 0);
        // A raw record adds one marker byte; one starting with anything but the 0x00 raw marker is
        // a pattern record and must not exceed the block.
        ASSERT_LE(end, static_cast<std::int32_t>(n) + 1) << seed;
        if (output[0] != 0) {
            EXPECT_LE(end, static_cast<std::int32_t>(n)) << seed;
        }
    }
}

}  // namespace

namespace {

TEST(PairMatchMaskTest, MatchesThePortableScan) {
    // Few byte values, so that matches, runs and near misses abound.
    const Bytes bytes = RandomBytes(4000, 17, 3, 0x61);
    // Every start offset with 65 bytes ahead, so unaligned starts are covered; the pairs include
    // an equal one, where runs of that byte give overlapping matches.
    for (std::size_t at = 0; at + 65 <= bytes.size(); ++at) {
        for (const auto& [first, second] : {std::pair{0x61, 0x62}, std::pair{0x62, 0x62}, std::pair{0x63, 0x61}}) {
            ASSERT_EQ(codec::PairMatchMask(bytes.data() + at, static_cast<std::uint8_t>(first),
                                           static_cast<std::uint8_t>(second)),
                      codec::PairMatchMaskPortable(bytes.data() + at, static_cast<std::uint8_t>(first),
                                                   static_cast<std::uint8_t>(second)))
                << at;
        }
    }
}

}  // namespace
