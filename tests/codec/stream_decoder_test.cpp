#include "codec/core/stream_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "codec/core/pass_decoder.h"
#include "stream_cases.h"

namespace {

using codec::DecodeStatus;
using namespace codec_test;

class ValidStreamTest : public ::testing::TestWithParam<ValidStream> {};

TEST_P(ValidStreamTest, RestoresTheFile) {
    const codec::StreamDecodeResult result = codec::DecodeStream(GetParam().stream);
    ASSERT_EQ(result.status, DecodeStatus::Ok);
    EXPECT_EQ(result.bytes, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Streams, ValidStreamTest, ::testing::ValuesIn(ValidStreams()),
                         [](const auto& info) { return info.param.name; });

class CorruptStreamTest : public ::testing::TestWithParam<CorruptStream> {};

TEST_P(CorruptStreamTest, IsRefused) {
    const codec::StreamDecodeResult result = codec::DecodeStream(GetParam().stream);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Streams, CorruptStreamTest, ::testing::ValuesIn(CorruptStreams()),
                         [](const auto& info) { return info.param.name; });

TEST(StreamDecoderTest, ReportsEachPassInOrderAndStopsAtTheFailingOne) {
    std::vector<int> passes;
    const auto record = [&passes](int pass) { passes.push_back(pass); };
    EXPECT_EQ(codec::DecodeStream(ThreePassStream().stream, record).status, DecodeStatus::Ok);
    EXPECT_EQ(passes, (std::vector<int>{1, 2, 3}));

    // Pass 1 undoes the raw pass; pass 2 meets the overrunning Body.
    passes.clear();
    const Bytes inner = Record(10, {PatternBlock(0x01, Text("abcd"), Text("abcdefgh\x01"))});
    EXPECT_EQ(codec::DecodeStream(Stream(2, 10, RawPass(inner, 10)), record).status,
              DecodeStatus::BodyOverrun);
    EXPECT_EQ(passes, (std::vector<int>{1}));
}

TEST(PassDecoderTest, WritesNoByteOutsideTheDataLength) {
    // Longer than a literal run the decoder may move as one piece.
    constexpr std::size_t kGuard = 80;
    const struct {
        Bytes record;
        std::int32_t blockSize;
        DecodeStatus status;
    } cases[] = {
        {Record(10, {PatternBlock(0x01, Text("ab"), Text("abcdefgh\x01"))}), 10, DecodeStatus::Ok},
        {Record(10, {PatternBlock(0x01, Text("abcd"), Text("abcdefgh\x01"))}), 10, DecodeStatus::BodyOverrun},
        {Record(10, {PatternBlock(0x01, Text("abc"), Text("\x01\x01\x01\x01"))}), 10, DecodeStatus::BodyOverrun},
        {Record(13, {RawBlock(Sample(10)), Text("xyz")}), 10, DecodeStatus::Ok},
        // A short literal run that ends the data, with record bytes after it
        // that the decoder ignores.
        {Record(12, {PatternBlock(0x01, Text("ab"), Concat({Text("\x01"), Repeat('y', 10)})), Repeat('q', 70)}), 12,
         DecodeStatus::Ok},
    };
    for (const auto& c : cases) {
        const auto dataLength = static_cast<std::size_t>(codec::CheckDataLength(c.record, c.blockSize).dataLength);
        // Whether the output ends with the data or has room after it.
        for (const std::size_t room : {std::size_t{0}, kGuard}) {
            Bytes output(kGuard + dataLength + kGuard, 0xEE);
            const std::span<std::uint8_t> decoded(output.data() + kGuard, dataLength + room);
            EXPECT_EQ(codec::DecodePass(c.record, c.blockSize, decoded), c.status);
            EXPECT_EQ(Bytes(output.begin(), output.begin() + kGuard), Repeat(0xEE, kGuard));
            EXPECT_EQ(Bytes(output.end() - kGuard, output.end()), Repeat(0xEE, kGuard)) << "room " << room;
        }
    }
}

TEST(PassDecoderTest, RefusesAnOutputShorterThanTheDataLength) {
    const Bytes record = Record(5, {Text("hello")});
    Bytes output(4);
    EXPECT_EQ(codec::DecodePass(record, 100, output), DecodeStatus::OutputTooSmall);
}

// Random files put through random nests of pattern and raw passes, with
// block sizes from 1 up and Patterns of every length the decoder takes.
TEST(StreamDecoderTest, RestoresRandomNestedStreams) {
    std::mt19937 random(20240611);
    const auto below = [&random](std::size_t limit) {
        return std::uniform_int_distribution<std::size_t>(0, limit - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        // A file of random pieces and repeats of a few short motifs.
        Bytes file;
        const std::size_t pieces = below(12);
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            const Bytes motif = Sample(1 + below(8), static_cast<std::uint32_t>(random()));
            if (below(3) == 0) {
                const Bytes noise = Sample(below(300), static_cast<std::uint32_t>(random()));
                file.insert(file.end(), noise.begin(), noise.end());
            } else {
                for (std::size_t i = below(60); i > 0; --i) file.insert(file.end(), motif.begin(), motif.end());
            }
        }
        const auto blockSize = static_cast<std::int32_t>(1 + below(below(2) == 0 ? 16 : 400));
        const int passes = 1 + static_cast<int>(below(4));
        Bytes record = file;
        for (int pass = 0; pass < passes; ++pass) {
            const std::size_t patternLength = 1 + below(127);
            Bytes pattern;
            if (record.size() >= patternLength && below(4) != 0) {
                const std::size_t at = below(record.size() - patternLength + 1);
                pattern.assign(record.begin() + static_cast<std::ptrdiff_t>(at),
                               record.begin() + static_cast<std::ptrdiff_t>(at + patternLength));
            }
            record = pattern.empty() ? RawPass(record, blockSize) : PatternPass(record, blockSize, pattern);
        }
        const codec::StreamDecodeResult result = codec::DecodeStream(Stream(passes, blockSize, record));
        ASSERT_EQ(result.status, DecodeStatus::Ok) << "round " << round;
        ASSERT_EQ(result.bytes, file) << "round " << round;
    }
}

}  // namespace
