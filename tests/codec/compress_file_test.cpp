/*
 * Checks CompressFile end to end in a temporary folder: each test writes a source, calls
 * CompressFile with a base path, and reads back the file named base plus ".qorvn". The written
 * bytes are compared with codec::EncodeCodecStream of the same input, so the encoder core serves
 * as the reference and these tests cover what surrounds it: the returned percentage, refusals, the
 * progress bar as BarRecorder sees it, and how the output is named and created. The fixture checks
 * after every test that no visible top-level window is left.
 */
#include "codec/compress_file.h"
#include "codec/decompress_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codec/core/saving_percent.h"
#include "codec/core/stream_encoder.h"
#include "stream_builder.h"
#include "tests/support/bar_recorder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_like.h"
#include "tests/support/top_level_windows.h"

namespace fs = std::filesystem;
using codec::CompressFile;
using codec::kCompressRefused;
using namespace codec_test;
using qrvn_test::BarPosition;
using qrvn_test::BarRecorder;

namespace {

// Level passed to every CompressFile call; no test varies it, and the expected streams are built
// without it.
constexpr std::int32_t kLevel = 4;

class CompressFileTest : public qrvn_test::TempFolderTest {
protected:
    void TearDown() override {
        // Every road frees the progress window before it returns.
        EXPECT_TRUE(qrvn_test::VisibleTopLevelWindows().empty());
        TempFolderTest::TearDown();
    }
};

// The inputs cover empty data, data under 100 bytes, data that starts with the signature, random
// data, repetitive data and an already-encoded stream. The sizes 99/100 and 2599/2600 sit on
// either side of 100 and 2600, the sizes the other tests treat as edges.
TEST_F(CompressFileTest, WritesTheCodecStreamOfEveryKindOfInput) {
    struct Case {
        const char* name;
        Bytes input;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"signature less its zero", SignatureStart(3)},
        {"signature alone", kSignatureBytes},
        {"40 bytes after the signature", Concat({kSignatureBytes, RandomBytes(36, 1)})},
        {"99 bytes", RandomBytes(99, 2)},
        {"100 bytes after the signature", Concat({kSignatureBytes, RandomBytes(96, 3)})},
        {"100 equal bytes", Repeat('a', 100)},
        {"1000 bytes", RandomBytes(1000, 4)},
        {"2599 bytes", RandomBytes(2599, 5)},
        {"2600 bytes", RandomBytes(2600, 6)},
        {"text", Repeat(Text("Compress writes a packed file beside the chosen one.\n"), 300)},
        {"a codec stream", codec::EncodeCodecStream(Repeat(Text("stream in a stream "), 500))},
    };
    for (const Case& c : cases) {
        WriteFile("in", c.input);
        // Source and base are the same path, so the output goes to "in.qorvn" and the source must
        // stay as written, which is checked below.
        const std::int32_t result = CompressFile(PathOf("in"), PathOf("in"), kLevel);
        const Bytes stream = ReadBytes("in.qorvn");
        EXPECT_EQ(stream, codec::EncodeCodecStream(c.input)) << c.name;
        // Inputs under 100 bytes return 0 whatever their stream size. From 100 bytes up, the
        // result is SavedPercentResult of the input and stream sizes.
        const std::int32_t expected =
            c.input.size() < 100 ? 0
                                 : codec::SavedPercentResult(static_cast<std::int64_t>(c.input.size()),
                                                             static_cast<std::int64_t>(stream.size()));
        EXPECT_EQ(result, expected) << c.name;
        // The source is only read.
        EXPECT_EQ(ReadBytes("in"), c.input) << c.name;
    }
}

// Input that starts with the signature must still get a fresh encoding, not be copied as if it
// were already a stream. Here size counts the signature's bytes too, with size - 4 random bytes
// after them.
TEST_F(CompressFileTest, InputBeginningWithTheSignatureIsNotCopiedUnchanged) {
    for (const std::size_t size : {4u, 40u, 99u, 100u, 5000u}) {
        const Bytes input = Concat({kSignatureBytes, RandomBytes(size - 4, 9)});
        WriteFile("in", input);
        CompressFile(PathOf("in"), PathOf("in"), kLevel);
        const Bytes stream = ReadBytes("in.qorvn");
        // A header of its own follows the signature, not the input's bytes.
        ASSERT_GE(stream.size(), 9u) << size;
        // Bytes 5 to 8 of the stream hold the block size as a 32-bit value. That is the whole size
        // under 100 bytes, so 40 gives 40, and BlockSizeFor(size) from 100 up.
        const auto blockSize = static_cast<std::int32_t>(size < 100 ? size : codec::BlockSizeFor(size));
        EXPECT_EQ(Bytes(stream.begin() + 5, stream.begin() + 9), Int32(blockSize)) << size;
        EXPECT_EQ(stream, codec::EncodeCodecStream(input)) << size;
    }
}

// Each input is compressed and then restored with DecompressFile, and must come back byte for
// byte. resize cuts one text, which follows the signature, to each size.
TEST_F(CompressFileTest, InputBeginningWithTheSignatureComesBackWhole) {
    struct Case {
        std::string name;
        Bytes input;
    };
    std::vector<Case> cases;
    for (const std::size_t size : {4u, 40u, 99u, 100u, 6000u}) {
        cases.push_back({std::to_string(size) + " bytes",
                         Concat({kSignatureBytes, Repeat(Text("signature, then text "), 300)})});
        cases.back().input.resize(size);
    }
    // An encoded stream of 9000 random bytes drawn from six values is itself an input that starts
    // with the signature.
    cases.push_back({"a codec stream", codec::EncodeCodecStream(RandomBytes(9000, 4, 6))});
    for (const Case& c : cases) {
        WriteFile("in", c.input);
        CompressFile(PathOf("in"), PathOf("in"), kLevel);
        ASSERT_EQ(codec::DecompressFile(PathOf("in.qorvn"), PathOf("restored")), codec::kDecompressOk)
            << c.name;
        EXPECT_EQ(ReadBytes("restored"), c.input) << c.name;
    }
}

// The expected bar positions come from EncodeCodecStream's own progress callback. Starting from 0
// for the empty bar, a position is kept only when it differs from the last one, and CompressFile
// must show the same sequence.
TEST_F(CompressFileTest, BarShowsTheValuesOfTheRun) {
    // Text of a few words makes a long run with many low-gain passes.
    const Bytes input = Text(TextLike(60000, 1));
    std::vector<int> expected{0};
    codec::EncodeCodecStream(input, [&expected](float value) {
        const int position = BarPosition(value);
        if (position != expected.back()) expected.push_back(position);
    });
    // More than three positions proves that the input really drove several passes, so the
    // comparison means something.
    ASSERT_GT(expected.size(), 3u);

    WriteFile("in", input);
    BarRecorder recorder;
    CompressFile(PathOf("in"), PathOf("in"), kLevel);
    EXPECT_EQ(recorder.positions, expected);
}

// Random inputs barely compress, so exact results and stream sizes are fixed here. The results
// match the saving as a whole percent of the input with the fraction dropped: (100 - 114) / 100
// gives -14, (1000 - 1023) / 1000 = -2.3% gives -2, and (2600 - 2614) / 2600 = -0.54% gives 0.
TEST_F(CompressFileTest, ResultsOfRawFirstPasses) {
    struct Case {
        std::size_t size;
        std::int64_t streamSize;
        std::int32_t result;
    };
    for (const Case c : {Case{100, 114, -14}, Case{1000, 1023, -2}, Case{2600, 2614, 0}}) {
        WriteFile("in", RandomBytes(c.size, static_cast<std::uint32_t>(c.size)));
        EXPECT_EQ(CompressFile(PathOf("in"), PathOf("out"), kLevel), c.result) << c.size;
        EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(PathOf("out.qorvn"))), c.streamSize) << c.size;
    }
}

// The ".qorvn" suffix is appended unconditionally. A base that already ends in it therefore gets a
// doubled suffix, and no file appears at the base name itself.
TEST_F(CompressFileTest, ExtensionIsAppendedEvenWhenTheBaseEndsWithIt) {
    WriteFile("in", Repeat('x', 500));
    CompressFile(PathOf("in"), PathOf("in.qorvn"), kLevel);
    EXPECT_TRUE(fs::exists(PathOf("in.qorvn.qorvn")));
    EXPECT_FALSE(fs::exists(PathOf("in.qorvn")));
}

// Two runs on the same source must give identical bytes. The input mixes random bytes from three
// values with repeated text.
TEST_F(CompressFileTest, SameInputGivesTheSameFileTwice) {
    WriteFile("in", Concat({RandomBytes(20000, 8, 3), Repeat(Text("0123456789abcdef"), 800)}));
    CompressFile(PathOf("in"), PathOf("first"), kLevel);
    CompressFile(PathOf("in"), PathOf("second"), kLevel);
    EXPECT_EQ(ReadBytes("first.qorvn"), ReadBytes("second.qorvn"));
}

// A missing source, a directory and an oversized sparse file are each refused. An existing
// out.qorvn keeps its earlier content, and no output appears beside any source.
TEST_F(CompressFileTest, SourceThatCannotBeHadWholeIsRefusedAndWritesNothing) {
    WriteFile("out.qorvn", Text("an earlier file"));
    fs::create_directories(PathOf("directory"));
    // Longer than the stream's 32-bit lengths allow; sparse, so it costs no space.
    std::ofstream(PathOf("huge")).close();
    fs::resize_file(PathOf("huge"), 2146658007);
    for (const char* source : {"missing", "directory", "huge"}) {
        EXPECT_EQ(CompressFile(PathOf(source), PathOf("out"), kLevel), kCompressRefused) << source;
        EXPECT_EQ(ReadBytes("out.qorvn"), Text("an earlier file")) << source;
        EXPECT_FALSE(fs::exists(PathOf(std::string(source) + ".qorvn"))) << source;
    }
}

TEST_F(CompressFileTest, TheSourceIsMeasuredAndReadOnlyOnceTheWindowAndItsBarAreUp) {
    // Bytes added to the source as the bar appears are part of what is
    // compressed: its size is taken, and it is read, after that.
    for (const Bytes& first : {RandomBytes(60, 3), Repeat(Text("window first, then the file "), 200)}) {
        const Bytes added = Text(" and what came with the bar");
        WriteFile("in", first);
        // BarRecorder calls this lambda when the bar appears, and it appends to the source at that
        // moment. If CompressFile measured or read the file earlier, the stream would encode only
        // the first bytes and fail the comparison below.
        BarRecorder appearance([&] {
            std::ofstream(PathOf("in"), std::ios::binary | std::ios::app)
                .write(reinterpret_cast<const char*>(added.data()), static_cast<std::streamsize>(added.size()));
        });
        EXPECT_NE(CompressFile(PathOf("in"), PathOf("in"), kLevel), kCompressRefused) << first.size();
        EXPECT_EQ(ReadBytes("in.qorvn"), codec::EncodeCodecStream(Concat({first, added}))) << first.size();
    }
}

// "in.qorvn" starts as a symlink to the source. Compressing must replace the link with a regular
// file rather than write through it into "in", which is checked to be unchanged.
TEST_F(CompressFileTest, WhatStandsAtTheOutputNameIsReplacedNeverWrittenThrough) {
    const Bytes input = Repeat(Text("a link is no way out "), 100);
    WriteFile("in", input);
    fs::create_symlink(PathOf("in"), PathOf("in.qorvn"));
    CompressFile(PathOf("in"), PathOf("in"), kLevel);
    EXPECT_EQ(ReadBytes("in"), input);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf("in.qorvn"))));
    EXPECT_EQ(ReadBytes("in.qorvn"), codec::EncodeCodecStream(input));
}

// A destination under folders that do not exist is refused for both a 50-byte and a 5000-byte
// source, on either side of the 100-byte case.
TEST_F(CompressFileTest, OutputThatCannotBeCreatedIsRefused) {
    WriteFile("short", RandomBytes(50, 1));
    WriteFile("long", RandomBytes(5000, 1));
    for (const char* source : {"short", "long"}) {
        EXPECT_EQ(CompressFile(PathOf(source), PathOf("no/such/dir/out"), kLevel), kCompressRefused)
            << source;
    }
}

}  // namespace
