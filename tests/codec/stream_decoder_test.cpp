#include "codec/core/stream_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <random>

#include "codec/core/pass_decoder.h"
#include "stream_cases.h"

namespace {

using codec::DecodeStatus;
using namespace codec_test;

// Memory that counts what the buffers hold at once, the most they held, and
// refuses to hold more than a limit, so that a decoder that sets memory aside
// for what a stream merely claims fails without taking it.
class CountedMemory final : public codec::BufferMemory {
public:
    explicit CountedMemory(std::size_t limit) : limit_(limit) {}

    Room Grow(Room old, std::size_t capacity) override {
        if (held_ - old.capacity + capacity > limit_) throw std::bad_alloc();
        const Room grown = codec::HeapMemory().Grow(old, capacity);
        held_ = held_ - old.capacity + grown.capacity;
        peak_ = std::max(peak_, held_);
        return grown;
    }
    void Release(Room room) noexcept override {
        held_ -= room.capacity;
        codec::HeapMemory().Release(room);
    }

    std::size_t Peak() const { return peak_; }

private:
    std::size_t limit_;
    std::size_t held_ = 0;
    std::size_t peak_ = 0;
};

codec::StreamDecodeResult DecodeWith(codec::BufferMemory& memory, const Bytes& stream) {
    codec::ByteBuffer record(stream.size() - codec::kHeaderSize, memory);
    std::copy(stream.begin() + codec::kHeaderSize, stream.end(), record.data());
    const codec::CodecHeader header = codec::ReadCodecHeader(stream);
    return codec::DecodeRecord(std::move(record), header.passCount, header.blockSize);
}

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
        {Record(13, {RawBlock(RandomBytes(10, 1)), Text("xyz")}), 10, DecodeStatus::Ok},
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

// Room that gives exactly what is asked each time, in new memory with guard
// bytes on both sides, so that a write outside it shows.
class ExactRoom final : public codec::OutputRoom {
public:
    static constexpr std::size_t kGuard = 80;

    std::span<std::uint8_t> Grow(std::size_t kept, std::size_t size) override {
        Bytes grown(kGuard + size + kGuard, 0xEE);
        if (kept > 0) std::memcpy(grown.data() + kGuard, rooms_.back().data() + kGuard, kept);
        rooms_.push_back(std::move(grown));
        return {rooms_.back().data() + kGuard, size};
    }

    bool GuardsIntact() const {
        for (const Bytes& room : rooms_) {
            if (!std::all_of(room.begin(), room.begin() + kGuard, [](std::uint8_t b) { return b == 0xEE; }) ||
                !std::all_of(room.end() - kGuard, room.end(), [](std::uint8_t b) { return b == 0xEE; })) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<Bytes> rooms_;
};

// Every valid and corrupt case, one pass at a time, into room that grows a
// block at a time from nothing: the same status and bytes as into an output
// of the whole DataLength, and nothing written outside the room given.
TEST(PassDecoderTest, DecodesTheSameIntoRoomThatGrowsBlockByBlock) {
    std::vector<std::pair<std::string, Bytes>> streams;
    for (const ValidStream& c : ValidStreams()) streams.emplace_back(c.name, c.stream);
    for (const CorruptStream& c : CorruptStreams()) streams.emplace_back(c.name, c.stream);
    for (const auto& [name, stream] : streams) {
        if (stream.size() < static_cast<std::size_t>(codec::kHeaderSize)) continue;
        const codec::CodecHeader header = codec::ReadCodecHeader(stream);
        Bytes record(stream.begin() + codec::kHeaderSize, stream.end());
        for (int pass = 1; pass <= header.passCount; ++pass) {
            const codec::DataLengthCheck check = codec::CheckDataLength(record, header.blockSize);
            Bytes whole(static_cast<std::size_t>(std::max(check.dataLength, 0)));
            const DecodeStatus expected = codec::DecodePass(record, header.blockSize, whole);
            ExactRoom room;
            const std::span<std::uint8_t> start = room.Grow(0, 0);
            EXPECT_EQ(codec::DecodePass(record, header.blockSize, start, room), expected) << name;
            EXPECT_TRUE(room.GuardsIntact()) << name;
            if (expected != DecodeStatus::Ok) break;
            const std::span<std::uint8_t> last = room.Grow(whole.size(), whole.size());
            EXPECT_EQ(Bytes(last.begin(), last.end()), whole) << name << " pass " << pass;
            record = whole;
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
            const Bytes motif = RandomBytes(1 + below(8), static_cast<std::uint32_t>(random()));
            if (below(3) == 0) {
                const Bytes noise = RandomBytes(below(300), static_cast<std::uint32_t>(random()));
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

// A stream that claims far more than it holds is refused with memory that
// follows what it really decodes, not what it claims: at most the record,
// twice the bytes decoded and 64 MiB more. The counted memory refuses to
// hold more, and the claims reach 2 GiB.
TEST(StreamDecoderTest, MemoryFollowsWhatAStreamReallyDecodes) {
    constexpr std::int32_t kClaim = 0x7FFFFFFF;
    constexpr std::size_t kSlack = std::size_t{64} << 20;
    // A record of 17 MB is one that the DataLength bound lets claim 2 GiB.
    constexpr std::size_t kRecordBytes = 17'000'000;
    constexpr std::int32_t kBlockSize = 2600;
    const auto rawBlocks = [&](std::size_t count) {
        Bytes blocks;
        const Bytes block = RawBlock(RandomBytes(kBlockSize, 5));
        for (std::size_t i = 0; i < count; ++i) blocks.insert(blocks.end(), block.begin(), block.end());
        return blocks;
    };
    const auto padded = [&](Bytes record) {
        record.resize(std::max(record.size(), kRecordBytes), 0x07);
        return record;
    };
    const std::size_t fewMegabytes = 3'000'000 / kBlockSize;
    const std::size_t allOfIt = kRecordBytes / (kBlockSize + 1);
    const struct {
        std::string name;
        Bytes stream;
        DecodeStatus status;
        std::size_t decoded;  // the bytes that the stream really decodes to
    } cases[] = {
        {"RawBlocksUntilTheRecordEnds", Stream(1, kBlockSize, Record(kClaim, {rawBlocks(allOfIt)})),
         DecodeStatus::TruncatedRecord, allOfIt * kBlockSize},
        {"AFewMegabytesThenAPatternTooLong",
         Stream(1, kBlockSize, padded(Record(kClaim, {rawBlocks(fewMegabytes), Bytes{0x01, 0xFF}}))),
         DecodeStatus::PatternTooLong, fewMegabytes * kBlockSize},
        // The same claim in the second pass, after a first that decodes
        // honestly to a record of 17 MB.
        {"SecondPassClaims",
         Stream(2, kBlockSize, RawPass(padded(Record(kClaim, {rawBlocks(fewMegabytes), Bytes{0x01, 0xFF}})), kBlockSize)),
         DecodeStatus::PatternTooLong, kRecordBytes + fewMegabytes * kBlockSize},
        // One pattern block of a GiB whose Body ends long before it is done.
        {"OneHugeBlockCutShort",
         Stream(1, 1 << 30, Record(1 << 30, {PatternBlock(0x01, Repeat('Q', 127), Repeat(0x01, 4'000'000)),
                                             Repeat('q', 4'500'000)})),
         DecodeStatus::TruncatedRecord, 0},
    };
    for (const auto& c : cases) {
        const std::size_t record = c.stream.size() - codec::kHeaderSize;
        const std::size_t bound = record + 2 * c.decoded + kSlack;
        CountedMemory memory(bound);
        try {
            EXPECT_EQ(DecodeWith(memory, c.stream).status, c.status) << c.name;
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << c.name << ": asked for more than " << bound << " bytes";
        }
    }
}

// Outputs larger than the room taken on trust, and blocks larger than those
// decoded without a first read, restore the same as any other.
TEST(StreamDecoderTest, RestoresOutputsThatOutgrowTheRoomTakenOnTrust) {
    const Bytes big = Concat({RandomBytes(3000, 9), Repeat('Q', 2 * codec::kRoomTakenOnTrust + 12345)});
    constexpr std::int32_t kBlockSize = 127 * 20;
    const Bytes pass1 = PatternPass(big, kBlockSize, Repeat('Q', 127));
    const Bytes pass2 = PatternPass(pass1, kBlockSize, Repeat('Q', 127));
    constexpr std::int32_t kLargeBlock = 127 * 20000;
    static_assert(kLargeBlock > codec::kLargestBlockTakenOnTrust);
    const Bytes largeBlocks = Concat({Repeat('Q', 2 * kLargeBlock), RandomBytes(999, 4)});
    const struct {
        Bytes stream;
        const Bytes& file;
    } cases[] = {
        {Stream(2, kBlockSize, pass2), big},
        {Stream(1, kLargeBlock, PatternPass(largeBlocks, kLargeBlock, Repeat('Q', 127))), largeBlocks},
    };
    for (const auto& c : cases) {
        CountedMemory memory(std::size_t{1} << 30);
        const codec::StreamDecodeResult result = DecodeWith(memory, c.stream);
        ASSERT_EQ(result.status, DecodeStatus::Ok);
        EXPECT_TRUE(result.bytes == c.file);
    }
}

}  // namespace
