// The pass encoder writes exactly what the plain reference encoder writes,
// for every kind of input, every pass's cascade and any block size.

#include "codec/core/pass_encoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codec/core/pass_team.h"
#include "codec/core/stream_encoder.h"
#include "generated_inputs.h"
#include "pass_records.h"
#include "reference_encoder.h"

namespace {

using namespace codec_test;

// One pass of each cascade chain: 32-byte stage, 16 after 8, 16 after 4,
// pairs.
constexpr int kPasses[] = {1, 3, 4, 13, 14, 15, 90};

// Inputs whose blocks take every road: raw, every stage accepted or not.
std::vector<Bytes> PassInputs(std::size_t size, std::uint32_t seed) {
    std::vector<Bytes> inputs;
    for (int kind = 0; kind <= static_cast<int>(Kind::Mixed); ++kind) {
        inputs.push_back(Generate(static_cast<Kind>(kind), size, seed + static_cast<std::uint32_t>(kind)));
    }
    // Few byte values: many repeats and many windows with the same byte sum.
    inputs.push_back(RandomBytes(size, seed, 3, 0));
    inputs.push_back(RandomBytes(size, seed, 6, 0x61));
    // Every value but 255, most of them found late, between repeats: too
    // slow to look up one by one, so the 4-byte search notes the bytes for
    // the escape byte.
    Bytes lateValues;
    for (std::uint32_t k = 0; lateValues.size() < size; ++k) {
        const Bytes noise = RandomBytes(1500, seed + k, 255, 0);
        const Bytes text = Generate(Kind::TextLike, 1000, seed + k);
        lateValues.insert(lateValues.end(), noise.begin(), noise.end());
        lateValues.insert(lateValues.end(), text.begin(), text.end());
    }
    lateValues.resize(size);
    inputs.push_back(lateValues);
    return inputs;
}

TEST(EncodePassTest, EveryBlockSizeGivesTheReferenceRecord) {
    auto workspace = std::make_unique<codec::BlockWorkspace>();
    const std::int32_t blockSizes[] = {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65,
                                       99, 100, 101, 128, 255, 256, 1000, 2047, 2599, 2600};
    std::uint32_t seed = 1;
    for (const std::int32_t blockSize : blockSizes) {
        const std::size_t size = static_cast<std::size_t>(blockSize) * 5 + static_cast<std::size_t>(blockSize) / 2;
        for (const Bytes& input : PassInputs(size, seed++)) {
            for (const int pass : kPasses) {
                ASSERT_EQ(FastPassRecord(input, blockSize, pass, *workspace),
                          ReferencePassRecord(input, blockSize, pass))
                    << "block size " << blockSize << " pass " << pass << " seed " << seed;
            }
        }
    }
}

TEST(EncodePassTest, LongInputsGiveTheReferenceRecord) {
    auto workspace = std::make_unique<codec::BlockWorkspace>();
    for (const std::int32_t blockSize : {100, 2600}) {
        for (const Bytes& input : PassInputs(60000, 77)) {
            for (const int pass : kPasses) {
                ASSERT_EQ(FastPassRecord(input, blockSize, pass, *workspace),
                          ReferencePassRecord(input, blockSize, pass))
                    << "block size " << blockSize << " pass " << pass;
            }
        }
    }
}

TEST(PassTeamTest, EveryTeamWritesWhatOneThreadWrites) {
    auto workspace = std::make_unique<codec::BlockWorkspace>();
    for (const int threads : {2, 3, 8}) {
        // One team for all passes, as in a run: passes of every size in
        // turn, every one of them shared however short.
        codec::PassTeam team(threads, 0);
        std::uint32_t seed = 900;
        for (const std::int32_t blockSize : {7, 100, 2600}) {
            for (const std::size_t size : {std::size_t{15} * 7, std::size_t{60000}}) {
                for (const Bytes& input : PassInputs(size, seed++)) {
                    for (const int pass : kPasses) {
                        ASSERT_EQ(FastPassRecord(input, blockSize, pass, team),
                                  FastPassRecord(input, blockSize, pass, *workspace))
                            << threads << " threads, block size " << blockSize << ", " << size
                            << " bytes, pass " << pass;
                    }
                }
            }
        }
    }
}

TEST(EncodeCodecStreamTest, StreamIsTheSameForEveryThreadCount) {
    for (const Kind kind : {Kind::TextLike, Kind::Mixed, Kind::Runs}) {
        const Bytes input = Generate(kind, 300000, 41);
        const Bytes single = codec::EncodeCodecStream(input, {}, 1);
        EXPECT_EQ(codec::EncodeCodecStream(input, {}, 2), single) << NameOf(kind);
        EXPECT_EQ(codec::EncodeCodecStream(input, {}, 8), single) << NameOf(kind);
        EXPECT_EQ(single, ReferenceStream(input)) << NameOf(kind);
    }
}

TEST(EncodeCodecStreamTest, GeneratedInputsGiveTheReferenceStream) {
    const std::size_t sizes[] = {99, 100, 2599, 2600, 9000, 40000};
    std::uint32_t seed = 500;
    for (int kind = 0; kind <= static_cast<int>(Kind::Mixed); ++kind) {
        for (const std::size_t size : sizes) {
            const Bytes input = Generate(static_cast<Kind>(kind), size, seed++);
            ASSERT_EQ(codec::EncodeCodecStream(input), ReferenceStream(input))
                << NameOf(static_cast<Kind>(kind)) << " " << size;
        }
    }
}

}  // namespace
