// Every input the encoder takes comes back byte for byte from the decoder.

#include <gtest/gtest.h>

#include <string>

#include "byte_blocks.h"
#include "codec/core/stream_decoder.h"
#include "codec/core/stream_encoder.h"

namespace {

using namespace codec_test;

enum class Kind { Random, Runs, Pattern, TextLike, EveryValue, Mixed };

// Repeats of one patternLength-byte pattern, with a stray byte now and then.
Bytes PatternData(std::size_t size, int patternLength, std::uint32_t seed) {
    const Bytes pattern = RandomBytes(static_cast<std::size_t>(patternLength), seed);
    std::mt19937 generator(seed);
    Bytes out;
    while (out.size() < size) {
        out.insert(out.end(), pattern.begin(), pattern.end());
        if (generator() % 7 == 0) out.push_back(static_cast<std::uint8_t>(generator()));
    }
    out.resize(size);
    return out;
}

Bytes RunsData(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes out;
    while (out.size() < size) {
        const std::size_t run = 1 + generator() % (generator() % 4 == 0 ? 5000 : 40);
        out.insert(out.end(), run, static_cast<std::uint8_t>(generator() % 5));
    }
    out.resize(size);
    return out;
}

Bytes TextLikeData(std::size_t size, std::uint32_t seed) {
    static const char* const kWords[] = {"the", "file", "packed", "block", "pattern", "escape",
                                        "of", "and", "a", "Compress", "restore", "byte", "QRVN"};
    std::mt19937 generator(seed);
    std::string text;
    while (text.size() < size) {
        text += kWords[generator() % std::size(kWords)];
        text += generator() % 11 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return Text(text);
}

Bytes EveryValueData(std::size_t size, std::uint32_t seed) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i + seed);
    return out;
}

Bytes Generate(Kind kind, std::size_t size, std::uint32_t seed) {
    switch (kind) {
        case Kind::Random: return RandomBytes(size, seed);
        case Kind::Runs: return RunsData(size, seed);
        case Kind::Pattern: return PatternData(size, 2 << (seed % 5), seed);
        case Kind::TextLike: return TextLikeData(size, seed);
        case Kind::EveryValue: return EveryValueData(size, seed);
        case Kind::Mixed: {
            Bytes out;
            std::uint32_t part = seed;
            while (out.size() < size) {
                const Bytes piece = Generate(static_cast<Kind>(part % 5), 1 + part * 7919 % 6000, part);
                out.insert(out.end(), piece.begin(), piece.end());
                ++part;
            }
            out.resize(size);
            return out;
        }
    }
    return {};
}

const char* NameOf(Kind kind) {
    static const char* const kNames[] = {"random", "runs", "pattern", "text", "every value", "mixed"};
    return kNames[static_cast<int>(kind)];
}

void ExpectRoundTrip(const Bytes& input, const std::string& label) {
    const Bytes stream = codec::EncodeCodecStream(input);
    const codec::StreamDecodeResult decoded = codec::DecodeStream(stream);
    ASSERT_EQ(decoded.status, codec::DecodeStatus::Ok) << label;
    ASSERT_EQ(decoded.bytes.size(), input.size()) << label;
    EXPECT_TRUE(decoded.bytes == input) << label;
}

TEST(RoundTripTest, GeneratedInputsOfEveryKindAndSize) {
    const std::size_t sizes[] = {0, 1, 3, 4, 50, 99, 100, 101, 199, 200, 250, 2599, 2600, 2601,
                                 5200, 7777, 40000};
    const Kind kinds[] = {Kind::Random, Kind::Runs, Kind::Pattern, Kind::TextLike,
                          Kind::EveryValue, Kind::Mixed};
    std::uint32_t seed = 1;
    for (const Kind kind : kinds) {
        for (const std::size_t size : sizes) {
            for (int variant = 0; variant < 3; ++variant, ++seed) {
                ExpectRoundTrip(Generate(kind, size, seed),
                                std::string(NameOf(kind)) + " " + std::to_string(size) + " seed " +
                                    std::to_string(seed));
            }
        }
    }
}

TEST(RoundTripTest, LargeInputs) {
    ExpectRoundTrip(Generate(Kind::TextLike, 300000, 11), "text 300000");
    ExpectRoundTrip(Generate(Kind::Mixed, 250000, 12), "mixed 250000");
    ExpectRoundTrip(Generate(Kind::Runs, 200000, 13), "runs 200000");
    ExpectRoundTrip(Generate(Kind::Random, 200000, 14), "random 200000");
    ExpectRoundTrip(Fill(300000, 0), "zeros 300000");
}

TEST(RoundTripTest, InputsThatBeginWithTheSignature) {
    const Bytes signature{0x51, 0x56, 0x4B, 0x00};
    for (const std::size_t size : {4u, 5u, 40u, 99u, 100u, 3000u, 20000u}) {
        const Bytes input = Concat({signature, Generate(Kind::Mixed, size - 4, 5)});
        ExpectRoundTrip(input, "signature " + std::to_string(size));
    }
    // A codec stream given as input, and the stream of that stream.
    const Bytes stream = codec::EncodeCodecStream(Generate(Kind::TextLike, 20000, 6));
    ExpectRoundTrip(stream, "a codec stream");
    ExpectRoundTrip(codec::EncodeCodecStream(stream), "a stream of a stream");
}

}  // namespace
