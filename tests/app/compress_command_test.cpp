/*
 * Drives CompressCommand as a user would, answering the real open-file dialog, then checks the
 * whole folder through Listing, so a leftover working file or a changed neighbour fails the test.
 * Expected packed bytes come from codec::CompressFile on the same input, wrapped by PackedForm, so
 * the tests pin the command's naming, replacement and cleanup rather than the codec. Full-disk
 * cases run the command in a process of its own through RunAsProgramOnFullDisk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_test.h"
#include "app/commands.h"
#include "app/ui_texts.h"
#include "codec/compress_file.h"
#include "tests/codec/stream_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/text_like.h"

namespace fs = std::filesystem;
using qrvn_test::AsString;
using qrvn_test::Distinct;
using qrvn_test::PackedForm;
using qrvn_test::RandomBytes;
using qrvn_test::Repeat;
using qrvn_test::Shown;
using qrvn_test::TextLike;

namespace {

class CompressCommandTest : public qrvn_test::CommandTest {
protected:
    // The codec stream CompressFile itself writes for these bytes.
    std::string CodecStreamOf(const std::string& bytes) {
        // CompressFile is given "reference" for both paths and writes its stream to
        // reference.qorvn; both files are removed again so that they never show up in a later
        // Listing.
        WriteFile("reference", bytes);
        codec::CompressFile(PathOf("reference"), PathOf("reference"), 4);
        std::string stream = ReadFile("reference.qorvn");
        fs::remove(PathOf("reference"));
        fs::remove(PathOf("reference.qorvn"));
        return stream;
    }
};

TEST_F(CompressCommandTest, WritesThePackedFileBesideAndLeavesTheChosenFileAlone) {
    const std::string original = TextLike(5000, 7);
    const std::string expected = PackedForm(CodecStreamOf(original));
    WriteFile("report.txt", original);
    // Files of the names the command writes are replaced; the working one then goes.
    WriteFile("report.txt.qorvn", "old packed");
    WriteFile("report.txt.temp", "old temp");

    const auto seen = Run(app::CompressCommand, "report.txt");

    EXPECT_EQ(seen.title.toStdString(), app::UiTexts().CompressDialogTitle);
    // Listing sorts its lines and '.' sorts before '=', so the packed file comes first; no
    // report.txt.temp line means the stale working file was removed.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"report.txt.qorvn=" + Shown(expected),
                                                   "report.txt=" + Shown(original)}));
    EXPECT_LT(expected.size(), original.size());
}

// kPackedHello is fixed, so a change to the codec or to the wrapping of its stream fails here.
TEST_F(CompressCommandTest, AKnownFilePacksToTheSameBytesInEveryEdition) {
    WriteFile("greeting", "hello");
    Run(app::CompressCommand, "greeting");
    EXPECT_EQ(ReadFile("greeting.qorvn"), qrvn_test::kPackedHello);
}

TEST_F(CompressCommandTest, DecompressGivesBackWhatCompressPacked) {
    const std::string cases[] = {
        std::string(), "x", TextLike(99, 7), TextLike(100, 7), TextLike(2600, 7), TextLike(20000, 7),
        AsString(RandomBytes(3000, 11)),
        AsString(Repeat(Distinct(256, 0), 2)),  // every byte value, twice
        AsString(codec_test::kSignatureBytes) + TextLike(300, 7),  // begins like a codec stream
    };
    for (const std::string& original : cases) {
        SCOPED_TRACE(original.size());
        WriteFile("data.bin", original);
        Run(app::CompressCommand, "data.bin");
        // Moving the input aside makes DecompressCommand create data.bin itself, while
        // original.bin keeps the bytes to compare against.
        fs::rename(PathOf("data.bin"), PathOf("original.bin"));
        const std::string packed = ReadFile("data.bin.qorvn");
        Run(app::DecompressCommand, "data.bin.qorvn");
        EXPECT_EQ(Listing(), (std::vector<std::string>{"data.bin.qorvn=" + Shown(packed),
                                                       "data.bin=" + Shown(original),
                                                       "original.bin=" + Shown(original)}));
        fs::remove(PathOf("data.bin"));
        fs::remove(PathOf("data.bin.qorvn"));
        fs::remove(PathOf("original.bin"));
    }
}

TEST_F(CompressCommandTest, APackedFileCompressedAgainGetsASecondSuffixAndComesBack) {
    WriteFile("report.txt", TextLike(3000, 7));
    Run(app::CompressCommand, "report.txt");
    const std::string packed = ReadFile("report.txt.qorvn");
    Run(app::CompressCommand, "report.txt.qorvn");
    ASSERT_TRUE(Exists("report.txt.qorvn.qorvn"));
    // Removing the first packed file makes the decompression recreate it, so the comparison sees
    // only what came out of the double-packed file.
    fs::remove(PathOf("report.txt.qorvn"));
    Run(app::DecompressCommand, "report.txt.qorvn.qorvn");
    EXPECT_EQ(ReadFile("report.txt.qorvn"), packed);
}

TEST_F(CompressCommandTest, CancelTouchesNothingAndRepaintsOnceBeforeTheDialog) {
    WriteFile("report.txt", "text");
    WriteFile("report.txt.temp", "old temp");
    const auto before = Listing();
    // An empty name cancels; the stale working file staying in Listing shows that a cancelled
    // command removes nothing either.
    const auto seen = Run(app::CompressCommand, "");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(paints_.size(), 1u);
    EXPECT_EQ(paintsBeforeDialog_, 1u);
}

TEST_F(CompressCommandTest, RepaintsAfterTheDialogAfterCompressFileAndAtTheEnd) {
    WriteFile("p", TextLike(500, 7));
    const std::string stream = CodecStreamOf(TextLike(500, 7));
    // Notes "" while nothing is written, "temp" while only the working file exists, "stream" while
    // p.qorvn holds the bare codec stream and "packed" once it holds anything else, with " temp"
    // added while p.temp exists.
    noteAtPaint_ = [this, stream] {
        if (!Exists("p.qorvn")) return std::string(Exists("p.temp") ? "temp" : "");
        return std::string(ReadFile("p.qorvn") == stream ? "stream" : "packed") + (Exists("p.temp") ? " temp" : "");
    };
    // The third note shows CompressFile first puts the bare stream at the packed name with no
    // working file yet; the last shows the wrapped file there and p.temp gone.
    Run(app::CompressCommand, "p");
    EXPECT_EQ(paintsBeforeDialog_, 1u);
    // Before the dialog, after it, after CompressFile, at the end.
    EXPECT_EQ(paints_, (std::vector<std::string>{"", "", "stream", "packed"}));
}

TEST_F(CompressCommandTest, ADirectoryWhereThePackedFileMustGoStopsTheCommand) {
    WriteFile("r.txt", TextLike(500, 7));
    fs::create_directory(PathOf("r.txt.qorvn"));
    const auto before = Listing();
    Run(app::CompressCommand, "r.txt");
    EXPECT_EQ(Listing(), before);
}

TEST_F(CompressCommandTest, ADirectoryWhereTheWrappedFileMustGoLeavesNoWorkingFile) {
    WriteFile("r.txt", TextLike(500, 7));
    // By the time the wrapped file is made, the bare stream already stands at r.txt.qorvn, as the
    // paint test shows, so an unchanged Listing means it was removed again.
    fs::create_directory(PathOf("r.txt.temp"));
    const auto before = Listing();
    Run(app::CompressCommand, "r.txt");
    EXPECT_EQ(Listing(), before) << "the unwrapped codec stream is not left as a packed file";
}

TEST_F(CompressCommandTest, AnOldPackedFileStaysWhenCompressFileWritesNothing) {
    // A named pipe can be chosen but not compressed.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    WriteFile("pipe.qorvn", PackedForm("an older codec stream"));
    const auto before = Listing();
    Run(app::CompressCommand, "pipe");
    EXPECT_EQ(Listing(), before);
}

TEST_F(CompressCommandTest, WhatStandsAtAWorkingNameIsReplacedNeverWrittenThrough) {
    const std::string original = TextLike(5000, 7);
    const std::string expected = PackedForm(CodecStreamOf(original));
    for (const char* name : {"r.txt.qorvn", "r.txt.temp"}) {
        for (const qrvn_test::Squatter squatter : qrvn_test::kEverySquatter) {
            SCOPED_TRACE(std::string(qrvn_test::NameOf(squatter)) + " at " + name);
            ClearFolder();
            WriteFile("r.txt", original);
            // Links point at r.txt, so an unchanged r.txt in the Listing shows nothing was written
            // through one, and the squatter itself is gone from its name.
            qrvn_test::PutAt(PathOf(name), squatter, PathOf("r.txt"));
            Run(app::CompressCommand, "r.txt");
            EXPECT_EQ(Listing(), (std::vector<std::string>{"r.txt.qorvn=" + Shown(expected),
                                                           "r.txt=" + Shown(original)}));
        }
    }
}

TEST_F(CompressCommandTest, AFullDiskAtAnyStepEndsTheProgramAndLeavesNoFileOfItsOwn) {
    const std::string original = TextLike(4000, 7);
    const std::string stream = CodecStreamOf(original);
    // A limit below streamSize stops CompressFile itself; from streamSize up the stream fits but
    // the packed file does not, e.g. a limit of streamSize + 2 is one byte short of streamSize +
    // 3.
    const std::int64_t streamSize = static_cast<std::int64_t>(stream.size());
    const struct {
        std::int64_t sizeLimit;
        bool oldPackedFileStays;
    } cases[] = {
        // The codec stream cannot be written: the older packed file stays.
        {0, true},
        {streamSize / 2, true},
        {streamSize - 1, true},
        // The codec stream took the packed name, but the packed file, three
        // bytes longer, cannot be written: the stream goes too.
        {streamSize, false},
        {streamSize + 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeLimit);
        ClearFolder();
        WriteFile("r.txt", original);
        WriteFile("r.txt.qorvn", "older packed file");
        const auto end = RunAsProgramOnFullDisk("compress", "r.txt", c.sizeLimit);
        // The runner returns -1 from main and only the low eight bits of an exit status reach the
        // parent, so QProcess sees 255.
        EXPECT_EQ(end.exitCode, 255) << "exit code -1";
        EXPECT_EQ(end.lastErrorLine, "Error writing to stream");
        std::vector<std::string> expected{"r.txt=" + Shown(original)};
        if (c.oldPackedFileStays) expected.insert(expected.begin(), "r.txt.qorvn=older packed file");
        EXPECT_EQ(Listing(), expected);
    }
}

}  // namespace
