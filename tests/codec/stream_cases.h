/*
 * Builds the named streams that decoder tests run on: valid streams paired with the file each
 * restores, and corrupt streams paired with the status the decoder must return. Each case is
 * assembled from the stream_builder helpers, so its bytes follow the layout those helpers write.
 * Multi-pass cases nest PatternPass and RawPass, each pass taking the previous record as its data.
 * Both lists are built afresh on every call.
 */
#pragma once
// Streams that the decoder must restore exactly, and streams it must refuse,
// shared by the tests of the in-memory decoder and of DecompressFile.

#include <ostream>
#include <string>
#include <vector>

#include "codec/core/decode_status.h"
#include "stream_builder.h"
#include "tests/support/random_bytes.h"

namespace codec {

// Names the status in test failure messages.
inline void PrintTo(DecodeStatus status, std::ostream* out) { *out << DecodeStatusName(status); }

}  // namespace codec

namespace codec_test {

// A stream the decoder must accept, and the exact bytes it must give back; name becomes the test's
// suffix.
struct ValidStream {
    std::string name;
    Bytes stream;
    Bytes file;  // what the stream restores
};

// A stream the decoder must refuse, with the status it must report and an empty output.
struct CorruptStream {
    std::string name;
    Bytes stream;
    codec::DecodeStatus status;
};

// A 3-pass stream: a pattern pass, a pattern pass over its record, and a
// raw pass over that.
inline ValidStream ThreePassStream() {
    // 550 bytes, so at a block size of 100 there are five full blocks and a 50-byte tail, all 'a'
    // because the last run starts at byte 490.
    const Bytes file = Concat({Repeat('a', 40), RandomBytes(30, 7), Text("0123456789"), Repeat('a', 180),
                               RandomBytes(230, 8), Repeat('a', 60)});
    const Bytes pass1 = PatternPass(file, 100, Text("aaaa"));
    // Pass 2 searches pass 1's record, whose raw 50-byte tail still holds runs of 'a'.
    const Bytes pass2 = PatternPass(pass1, 100, Text("aaaaaaaa"));
    // The outermost pass is raw, so the first pass that decoding undoes is a plain copy of blocks.
    const Bytes pass3 = RawPass(pass2, 100);
    return {"ThreePassesNested", Stream(3, 100, pass3), file};
}

// A 2-pass stream whose small record decodes to more than its own length
// plus 10000 bytes, and that to far more again.
inline ValidStream GrowingStream() {
    // Each block is 20 copies of the 127-byte pattern, so in pass 1 a block of 2540 bytes becomes
    // 2 + 127 + 20 = 149 bytes.
    constexpr std::int32_t kBlockSize = 127 * 20;
    // 200 blocks, 508000 bytes in all, with no tail.
    const Bytes file = Repeat('Q', static_cast<std::size_t>(kBlockSize) * 200);
    const Bytes pass1 = PatternPass(file, kBlockSize, Repeat('Q', 127));
    // The second pattern pass shrinks pass 1's record again, leaving the stream's record far
    // smaller than the file.
    const Bytes pass2 = PatternPass(pass1, kBlockSize, Repeat('Q', 127));
    return {"GrowsFarPastItsRecord", Stream(2, kBlockSize, pass2), file};
}

inline std::vector<ValidStream> ValidStreams() {
    const Bytes abcd = Text("abcd");
    const Bytes abcd25 = Repeat(abcd, 25);
    const Bytes block = RandomBytes(100, 3);
    const Bytes tail = RandomBytes(50, 4);
    // Escape 1, pattern abcd and 25 escape bytes: each escape restores four bytes, giving
    // DataLength 100.
    const Bytes abcdRecord = Record(100, {PatternBlock(0x01, abcd, Repeat(0x01, 25))});
    // In EmptyStoredForm the nine zero bytes after the pass count are block size 0, DataLength 0
    // and the raw flag of an empty block, as StoredForm writes them for an empty file. In
    // PatternLengthZero the escape bytes restore nothing, so the body a 0x07 b 0x07 0x07 c yields
    // abc. In BodyOfEscapeBytesAlone two escape bytes fill a block of 8 with abcd twice.
    return {
        // Two stored forms written out byte by byte rather than built.
        {"OneByteStoredForm",
         Concat({kSignatureBytes, Bytes{0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x41}}), {0x41}},
        {"EmptyStoredForm", Concat({kSignatureBytes, Bytes{0x01}, Repeat(0x00, 9)}), {}},
        {"StoredForm99", StoredForm(RandomBytes(99, 1)), RandomBytes(99, 1)},
        {"PatternRecordOfTheFourBytes", Stream(1, 100, abcdRecord), abcd25},
        {"TwoBlocksAndTail",
         Stream(1, 100, Record(250, {RawBlock(block), PatternBlock(0x01, abcd, Repeat(0x01, 25)), tail})),
         Concat({block, abcd25, tail})},
        {"TwoBlocksNoTail",
         Stream(1, 100, Record(200, {PatternBlock(0x01, abcd, Repeat(0x01, 25)), RawBlock(block)})),
         Concat({abcd25, block})},
        {"TailAlone", Stream(1, 2600, Record(5, {Text("hello")})), Text("hello")},
        {"BodyWithoutEscapeByte", Stream(1, 10, Record(10, {PatternBlock(0x01, Text("zz"), Text("abcdefghij"))})),
         Text("abcdefghij")},
        {"BodyEndsWithEscapeByte",
         Stream(1, 10, Record(10, {PatternBlock(0x01, Text("xy"), Concat({Text("abcdefgh"), Bytes{0x01}}))})),
         Text("abcdefghxy")},
        {"BodyOfEscapeBytesAlone", Stream(1, 8, Record(8, {PatternBlock(0x02, abcd, Bytes{0x02, 0x02})})),
         Text("abcdabcd")},
        {"PatternLengthZero",
         Stream(1, 3, Record(6, {PatternBlock(0x07, {}, Bytes{'a', 0x07, 'b', 0x07, 0x07, 'c'}), RawBlock(Text("def"))})),
         Text("abcdef")},
        {"LongestPatternTaken", Stream(1, 254, Record(254, {PatternBlock(0x01, Repeat('p', 127), Bytes{0x01, 0x01})})),
         Repeat('p', 254)},
        {"PatternHoldsTheEscapeByte", Stream(1, 4, Record(4, {PatternBlock(0x01, Bytes{0x01, 0x02}, Text("ab\x01"))})),
         Bytes{'a', 'b', 0x01, 0x02}},
        {"BlockSizeOne", Stream(1, 1, Record(3, {RawBlock(Text("a")), PatternBlock(0x05, Text("b"), Bytes{0x05}), RawBlock(Text("c"))})),
         Text("abc")},
        {"BytesAfterTheRecord", Stream(1, 100, Concat({abcdRecord, Text("trailing bytes"), Repeat(0x01, 40)})),
         abcd25},
        {"ZeroBlockSizeNoData", Stream(1, 0, Record(0, {Text("ignored")})), {}},
        {"NegativeBlockSizeNoData", Stream(1, -100, Record(0, {})), {}},
        ThreePassStream(),
        GrowingStream(),
    };
}

inline std::vector<CorruptStream> CorruptStreams() {
    using codec::DecodeStatus;
    const Bytes abcd = Text("abcd");
    const Bytes block = RandomBytes(100, 5);
    // A record that decodes to the single byte 0x41, for cases whose fault lies in the header.
    const Bytes goodRecord = Record(1, {RawBlock({0x41})});
    // The two DataLength cases at 127 and 128 pin the bound on a record with one byte after the
    // DataLength: a claim of 128 is refused as too large, while 127 is let through and fails only
    // when the record runs out. In MorePassesThanTheStreamHolds the first pass restores plain
    // words, which the second pass reads as a record whose first four bytes give a DataLength too
    // large.
    return {
        // A signature whose last byte is 1.
        {"WrongSignature", Concat({SignatureStart(3), Bytes{0x01, 0x01}, Int32(1), goodRecord}),
         DecodeStatus::WrongSignature},
        {"EmptySource", {}, DecodeStatus::WrongSignature},
        {"TwoSignatureBytes", SignatureStart(2), DecodeStatus::WrongSignature},
        {"ThreeSignatureBytes", SignatureStart(3), DecodeStatus::ShortHeader},
        {"SignatureAlone", kSignatureBytes, DecodeStatus::ShortHeader},
        {"EightHeaderBytes", Concat({kSignatureBytes, Bytes{0x01}, Bytes{0x01, 0x00, 0x00}}),
         DecodeStatus::ShortHeader},
        {"HeaderOnly", Header(1, 100), DecodeStatus::TruncatedRecord},
        {"NoPasses", Stream(0, 1, goodRecord), DecodeStatus::NoPasses},
        {"PartOfTheDataLength", Stream(1, 100, Bytes{0x05, 0x00}), DecodeStatus::TruncatedRecord},
        {"NegativeDataLength", Stream(1, 100, Record(-1, {RawBlock(block)})), DecodeStatus::NegativeDataLength},
        {"ZeroBlockSizeWithData", Stream(1, 0, goodRecord), DecodeStatus::BadBlockSize},
        {"NegativeBlockSizeWithData", Stream(1, -100, Record(5, {Text("hello")})), DecodeStatus::BadBlockSize},
        {"HugeDataLength", Stream(1, 100, Record(0x7FFFFFFF, {RawBlock(block)})), DecodeStatus::DataLengthTooLarge},
        {"DataLengthOnePastWhatTheRecordCanHold", Stream(1, 128, Record(128, {Bytes{0x01}})),
         DecodeStatus::DataLengthTooLarge},
        {"DataLengthAtTheBoundOnAShortRecord", Stream(1, 127, Record(127, {Bytes{0x01}})),
         DecodeStatus::TruncatedRecord},
        {"MissingBlockRecord", Stream(1, 100, Record(200, {RawBlock(block)})), DecodeStatus::TruncatedRecord},
        {"RawBlockCutShort", Stream(1, 100, Record(100, {RawBlock(RandomBytes(99, 1))})), DecodeStatus::TruncatedRecord},
        {"TailCutShort", Stream(1, 100, Record(105, {RawBlock(block), abcd})), DecodeStatus::TruncatedRecord},
        {"RecordEndsAtEscapeByte", Stream(1, 100, Record(100, {Bytes{0x01}})), DecodeStatus::TruncatedRecord},
        {"PatternCutShort", Stream(1, 100, Record(100, {Bytes{0x01, 0x04, 'a', 'b'}})), DecodeStatus::TruncatedRecord},
        {"BodyCutShortAfterEscapeByte", Stream(1, 100, Record(100, {PatternBlock(0x01, abcd, Repeat(0x01, 24))})),
         DecodeStatus::TruncatedRecord},
        {"BodyCutShortInLiterals",
         Stream(1, 100, Record(100, {PatternBlock(0x01, abcd, Concat({Repeat(0x01, 24), Text("ab")}))})),
         DecodeStatus::TruncatedRecord},
        {"PatternLength128", Stream(1, 256, Record(256, {PatternBlock(0x01, Repeat('x', 128), Bytes{0x01, 0x01})})),
         DecodeStatus::PatternTooLong},
        {"PatternLength255", Stream(1, 255, Record(255, {PatternBlock(0x01, Repeat('x', 255), Bytes{0x01})})),
         DecodeStatus::PatternTooLong},
        {"EscapeByteReachesPastTheBlock",
         Stream(1, 10, Record(10, {PatternBlock(0x01, abcd, Concat({Text("abcdefg"), Bytes{0x01}}))})),
         DecodeStatus::BodyOverrun},
        {"EscapeByteWhollyPastTheBlock",
         Stream(1, 10, Record(10, {PatternBlock(0x01, Repeat('x', 127), Bytes{0x01})})),
         DecodeStatus::BodyOverrun},
        {"InnerRecordBodyOverruns",
         Stream(2, 10, RawPass(Record(10, {PatternBlock(0x01, abcd, Text("abcdefgh\x01"))}), 10)),
         DecodeStatus::BodyOverrun},
        {"MorePassesThanTheStreamHolds", Stream(2, 100, RawPass(Text("just some words, not a record"), 100)),
         DecodeStatus::DataLengthTooLarge},
        {"InnerPassDecodesToNothing", Stream(2, 100, Record(0, {})), DecodeStatus::TruncatedRecord},
    };
}

}  // namespace codec_test
