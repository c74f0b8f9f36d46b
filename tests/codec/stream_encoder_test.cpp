/*
 * Checks that EncodeCodecStream produces exactly the bytes the codec_test builders assemble for
 * the same input, so any change to the stream layout shows up as a byte mismatch. Inputs shorter
 * than a block take the stored form, and inputs with no repeated 4-byte sequence end after one
 * pass of raw blocks. A run of one byte shrinks in a single pass, and encoding the same input
 * twice gives the same stream.
 */
#include "codec/core/stream_encoder.h"

#include <gtest/gtest.h>

#include "stream_builder.h"
#include "tests/support/random_bytes.h"

namespace {

using codec::EncodeCodecStream;
using namespace codec_test;

// The one-pass stream in which every full block of input is raw.
Bytes AllRawStream(const Bytes& input, std::int32_t blockSize) {
    return Stream(1, blockSize, RawPass(input, blockSize));
}

// Random bytes in which, for these seeds, no 4-byte sequence occurs twice in
// one block: every block stays raw in pass 1.
Bytes Unrepeating(std::size_t count) { return RandomBytes(count, static_cast<std::uint32_t>(count)); }

TEST(EncodeCodecStreamTest, ShortInputsTakeTheStoredForm) {
    EXPECT_EQ(EncodeCodecStream({}), Concat({kSignatureBytes, Bytes{0x01}, Repeat(0, 9)}));
    EXPECT_EQ(EncodeCodecStream(Bytes{0x41}),
              Concat({kSignatureBytes, Bytes{0x01, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0x41}}));
    for (const std::size_t size : {3u, 4u, 40u, 99u}) {
        const Bytes input = RandomBytes(size, static_cast<std::uint32_t>(size));
        EXPECT_EQ(EncodeCodecStream(input), StoredForm(input)) << size;
    }
}

TEST(EncodeCodecStreamTest, InputsThatBeginWithTheSignatureAreEncodedLikeAnyOther) {
    for (const std::size_t size : {3u, 4u, 40u, 99u}) {
        const Bytes input = Concat({kSignatureBytes, Repeat(0x20, size)});
        // The cut keeps the first size bytes of signature-then-spaces, so the shortest inputs open
        // with signature bytes; each stream still comes out exactly 14 bytes longer than its
        // input.
        const Bytes cut(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(EncodeCodecStream(cut).size(), size + 14) << size;
    }
    const Bytes longer = Concat({kSignatureBytes, Unrepeating(96)});
    EXPECT_EQ(EncodeCodecStream(longer), AllRawStream(longer, 100));
}

TEST(EncodeCodecStreamTest, UnrepeatingInputsStopAfterOneAllRawPass) {
    struct Case {
        std::size_t size;
        std::int32_t blockSize;
        std::size_t streamSize;
    };
    // The block size moves from 100 to 2600 between the 2599-byte and 2600-byte cases, and the
    // stream sizes are fixed numbers that do not come from the builder.
    for (const Case c : {Case{100, 100, 114}, Case{1000, 100, 1023}, Case{2599, 100, 2637},
                         Case{2600, 2600, 2614}, Case{7000, 2600, 7015}}) {
        const Bytes input = Unrepeating(c.size);
        const Bytes stream = EncodeCodecStream(input);
        EXPECT_EQ(stream.size(), c.streamSize) << c.size;
        EXPECT_EQ(stream, AllRawStream(input, c.blockSize)) << c.size;
    }
}

TEST(EncodeCodecStreamTest, HundredEqualBytesShrinkBelowABlockInOnePass) {
    // Eight-byte pattern counted 12 times; the record is shorter than a block.
    const Bytes expected = Concat({Header(1, 100), Int32(100), Bytes{0x01, 0x08}, Repeat('a', 8),
                                   Repeat(0x01, 12), Repeat('a', 4)});
    // The pattern covers 12 × 8 = 96 bytes and the 4 literal 'a' bytes make up the 100 stored
    // after the header.
    EXPECT_EQ(EncodeCodecStream(Repeat('a', 100)), expected);
}

TEST(EncodeCodecStreamTest, SameInputGivesTheSameStream) {
    const Bytes input = Concat({RandomBytes(30000, 5, 4), Repeat(Text("the same words again "), 900)});
    EXPECT_EQ(EncodeCodecStream(input), EncodeCodecStream(input));
}

}  // namespace
