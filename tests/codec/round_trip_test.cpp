// Every input the encoder takes comes back byte for byte from the decoder.

#include <gtest/gtest.h>

#include <string>

#include "generated_inputs.h"
#include "codec/core/stream_decoder.h"
#include "codec/core/stream_encoder.h"

namespace {

using namespace codec_test;

// Encodes with the default settings, then decodes. A bad status or length ends only this helper.
// EXPECT_TRUE on == reports a mismatch by its label alone rather than printing both byte vectors.
void ExpectRoundTrip(const Bytes& input, const std::string& label) {
    const Bytes stream = codec::EncodeCodecStream(input);
    const codec::StreamDecodeResult decoded = codec::DecodeStream(stream);
    ASSERT_EQ(decoded.status, codec::DecodeStatus::Ok) << label;
    ASSERT_EQ(decoded.bytes.size(), input.size()) << label;
    EXPECT_TRUE(decoded.bytes == input) << label;
}

TEST(RoundTripTest, GeneratedInputsOfEveryKindAndSize) {
    // The sizes sit on both sides of 2599 and 2600, where the reference stream switches its block
    // size from 100 to 2600. They include whole numbers of blocks with no tail, such as 200 = 2 ×
    // 100 and 5200 = 2 × 2600.
    const std::size_t sizes[] = {0, 1, 3, 4, 50, 99, 100, 101, 199, 200, 250, 2599, 2600, 2601,
                                 5200, 7777, 40000};
    const Kind kinds[] = {Kind::Random, Kind::Runs, Kind::Pattern, Kind::TextLike,
                          Kind::EveryValue, Kind::Mixed};
    std::uint32_t seed = 1;
    for (const Kind kind : kinds) {
        for (const std::size_t size : sizes) {
            for (int variant = 0; variant < 3; ++variant, ++seed) {
                // seed grows only after the call, so the label names the seed that made this
                // input.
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
    ExpectRoundTrip(Repeat(0, 300000), "zeros 300000");
}

TEST(RoundTripTest, InputsThatBeginWithTheSignature) {
    for (const std::size_t size : {4u, 5u, 40u, 99u, 100u, 3000u, 20000u}) {
        // At size 4 the generated part is empty, and the input is the signature alone.
        const Bytes input = Concat({kSignatureBytes, Generate(Kind::Mixed, size - 4, 5)});
        ExpectRoundTrip(input, "signature " + std::to_string(size));
    }
    // A codec stream given as input, and the stream of that stream.
    const Bytes stream = codec::EncodeCodecStream(Generate(Kind::TextLike, 20000, 6));
    ExpectRoundTrip(stream, "a codec stream");
    ExpectRoundTrip(codec::EncodeCodecStream(stream), "a stream of a stream");
}

}  // namespace
