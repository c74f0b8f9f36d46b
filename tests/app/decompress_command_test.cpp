/*
 * Drives DecompressCommand through the real open-file dialog and checks the folder afterwards. The
 * restored file takes the chosen name less its last six characters; meanwhile the command works
 * through name.cpy and name.temp beside the chosen file, and the packed file keeps its bytes.
 * Inputs are codec streams built with codec_test and wrapped by PackedForm, and the full-disk and
 * small-disk cases run the command in a process of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_test.h"
#include "app/commands.h"
#include "app/ui_texts.h"
#include "tests/codec/stream_builder.h"
#include "tests/support/permission_bits.h"
#include "tests/support/random_bytes.h"

namespace fs = std::filesystem;
using qrvn_test::AsString;
using qrvn_test::PackedForm;
using qrvn_test::RandomBytes;
using qrvn_test::Repeat;
using qrvn_test::Text;

namespace {

// A codec stream holding "hello" in stored form, without the wrapping; PackedForm adds it where a
// packed file is wanted.
const std::string kStoredHello = AsString(codec_test::StoredForm(Text("hello")));
// One 100-byte pattern block: 25 escapes standing for "abcd".
const std::string kPatternBlock = AsString(codec_test::Stream(
    1, 100, codec_test::Record(100, {codec_test::PatternBlock(0x01, Text("abcd"), Repeat(0x01, 25))})));

using DecompressCommandTest = qrvn_test::CommandTest;
using qrvn_test::Shown;

TEST_F(DecompressCommandTest, RestoresBesideThePackedFileAndPutsThePackedFileBack) {
    const std::string packed = PackedForm(kPatternBlock);
    WriteFile("report.txt.qorvn", packed);
    // Files of every name the command writes are replaced, and the working ones then go.
    WriteFile("report.txt", "old restored");
    WriteFile("report.txt.qorvn.temp", "old temp");
    WriteFile("report.txt.qorvn.cpy", "old copy");

    const auto seen = Run(app::DecompressCommand, "report.txt.qorvn");

    EXPECT_EQ(seen.title.toStdString(), app::UiTexts().DecompressDialogTitle);
    // Each of the pattern block's 25 escapes stands for "abcd", giving 100 restored bytes.
    EXPECT_EQ(ReadFile("report.txt"), AsString(Repeat(Text("abcd"), 25)));
    EXPECT_EQ(ReadFile("report.txt.qorvn"), packed);
    EXPECT_FALSE(Exists("report.txt.qorvn.temp"));
    EXPECT_FALSE(Exists("report.txt.qorvn.cpy"));
    // Only two entries remain, so the stale .temp and .cpy files are gone.
    EXPECT_EQ(Listing().size(), 2u);
}

TEST_F(DecompressCommandTest, AKnownPackedFileRestoresInEveryEdition) {
    // Packed by any build: a build that reads it differently cannot read older files.
    WriteFile("greeting.qorvn", qrvn_test::kPackedHello);
    Run(app::DecompressCommand, "greeting.qorvn");
    EXPECT_EQ(ReadFile("greeting"), "hello");
    EXPECT_EQ(ReadFile("greeting.qorvn"), qrvn_test::kPackedHello);
}

// "archive.data" has twelve characters, so dropping six leaves "archiv"; the suffix is not checked
// to be .qorvn.
TEST_F(DecompressCommandTest, ARenamedPackedFileLosesSixCharactersWhateverTheyAre) {
    WriteFile("archive.data", PackedForm(kStoredHello));
    Run(app::DecompressCommand, "archive.data");
    EXPECT_EQ(ReadFile("archiv"), "hello");
    EXPECT_EQ(ReadFile("archive.data"), PackedForm(kStoredHello));
}

TEST_F(DecompressCommandTest, AReadOnlyPackedFileKeepsItsBytesAndBecomesWritable) {
    const std::string packed = PackedForm(kStoredHello);
    WriteFile("r.qorvn", packed);
    ASSERT_EQ(chmod(PathOf("r.qorvn").c_str(), 0444), 0);
    Run(app::DecompressCommand, "r.qorvn");
    EXPECT_EQ(ReadFile("r"), "hello");
    EXPECT_EQ(ReadFile("r.qorvn"), packed);
    // Read-only for everyone before the command, the packed file is writable by its owner
    // afterwards.
    EXPECT_TRUE(qrvn_test::IsOwnerWritable(PathOf("r.qorvn")));
    EXPECT_EQ(Listing().size(), 2u);
}

TEST_F(DecompressCommandTest, WhatIsNoPackedFileRestoresNothingAndKeepsItsBytes) {
    // Too short for the wrapping, never packed, or a bare stream: none restores a "notes" file or
    // leaves a working one, and each case overwrites notes.qorvn, so the folder needs no clearing
    // between them.
    const std::string cases[] = {
        std::string(), std::string("\x00", 1), std::string("\x00\x01", 2), std::string("\x00\x01\x02", 3),
        "plain text that was never packed", kStoredHello,  // a codec stream, but not wrapped
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        WriteFile("notes.qorvn", bytes);
        Run(app::DecompressCommand, "notes.qorvn");
        EXPECT_EQ(Listing(), std::vector<std::string>{"notes.qorvn=" + Shown(bytes)});
    }
}

TEST_F(DecompressCommandTest, CancelTouchesNothingAndRepaintsOnceBeforeTheDialog) {
    WriteFile("report.txt.qorvn", PackedForm(kStoredHello));
    WriteFile("report.txt.qorvn.temp", "old temp");
    const auto before = Listing();
    // An empty name cancels; the stale working file stays, so a cancelled command removes nothing.
    const auto seen = Run(app::DecompressCommand, "");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(paints_.size(), 1u);
    EXPECT_EQ(paintsBeforeDialog_, 1u);
}

TEST_F(DecompressCommandTest, RepaintsAfterTheDialogBetweenTheUnwrapStepsAndAtTheEnd) {
    WriteFile("p.qorvn", PackedForm(kStoredHello));
    noteAtPaint_ = [this] {
        return std::string(Exists("p.qorvn.cpy") ? "copy " : "") + (Exists("p.qorvn.temp") ? "temp " : "") +
               (Exists("p") ? "restored" : "");
    };
    // The third note shows the copy and the working file both present before anything is restored;
    // the last shows only the restored file, so both are gone by the end.
    Run(app::DecompressCommand, "p.qorvn");
    EXPECT_EQ(paintsBeforeDialog_, 1u);
    // Before the dialog, after it, once the prefix is skipped, at the end.
    EXPECT_EQ(paints_, (std::vector<std::string>{"", "", "copy temp ", "restored"}));
}

TEST_F(DecompressCommandTest, ADirectoryWhereTheCopyMustGoStopsBeforeThePackedFileIsTouched) {
    const std::string packed = PackedForm(kStoredHello);
    WriteFile("p.qorvn", packed);
    // Neither a working file nor a restored file appears, and the packed file keeps its bytes.
    fs::create_directory(PathOf("p.qorvn.cpy"));
    Run(app::DecompressCommand, "p.qorvn");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"p.qorvn.cpy/", "p.qorvn=" + Shown(packed)}));
}

TEST_F(DecompressCommandTest, ADirectoryWhereTheUnwrappedStreamMustGoStopsAndRemovesTheCopy) {
    const std::string packed = PackedForm(kStoredHello);
    WriteFile("p.qorvn", packed);
    // The copy is made before this point; its absence from the Listing shows it is removed when
    // the unwrapped stream has nowhere to go.
    fs::create_directory(PathOf("p.qorvn.temp"));
    Run(app::DecompressCommand, "p.qorvn");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"p.qorvn.temp/", "p.qorvn=" + Shown(packed)}));
}

TEST_F(DecompressCommandTest, ANamedPipeIsLeftAloneRatherThanWaitedOn) {
    ASSERT_EQ(mkfifo(PathOf("pipe.qorvn").c_str(), 0644), 0);
    // The run returns instead of waiting for a writer, and nothing is created beside the pipe.
    Run(app::DecompressCommand, "pipe.qorvn");
    EXPECT_EQ(Listing(), std::vector<std::string>{"pipe.qorvn|"});
}

TEST_F(DecompressCommandTest, WhatStandsAtAWorkingOrTheRestoredNameIsReplacedNeverWrittenThrough) {
    const std::string packed = PackedForm(kPatternBlock);
    const std::string restored = AsString(Repeat(Text("abcd"), 25));
    // Links at the working names point to the packed file itself, and the one at the restored name
    // to elsewhere, whose text must stay as it was.
    const struct {
        const char* name;
        const char* target;  // of a link
    } places[] = {{"p.qorvn.cpy", "p.qorvn"}, {"p.qorvn.temp", "p.qorvn"}, {"p", "elsewhere"}};
    for (const auto& place : places) {
        for (const qrvn_test::Squatter squatter : qrvn_test::kEverySquatter) {
            SCOPED_TRACE(std::string(qrvn_test::NameOf(squatter)) + " at " + place.name);
            ClearFolder();
            WriteFile("p.qorvn", packed);
            WriteFile("elsewhere", "another file");
            qrvn_test::PutAt(PathOf(place.name), squatter, PathOf(place.target));
            Run(app::DecompressCommand, "p.qorvn");
            EXPECT_EQ(Listing(), (std::vector<std::string>{"elsewhere=another file", "p.qorvn=" + Shown(packed),
                                                           "p=" + Shown(restored)}));
        }
    }
}

TEST_F(DecompressCommandTest, AChosenLinkToTheCopysNameLosesNothing) {
    // The copy cannot be made over the very file it copies: the command
    // stops, and the file stays.
    const std::string packed = PackedForm(kPatternBlock);
    WriteFile("p.qorvn.cpy", packed);
    // Copying the packed file to the copy's name would now truncate its own source.
    qrvn_test::PutAt(PathOf("p.qorvn"), qrvn_test::Squatter::SymbolicLink, PathOf("p.qorvn.cpy"));
    Run(app::DecompressCommand, "p.qorvn");
    EXPECT_EQ(ReadFile("p.qorvn.cpy"), packed);
    // Reading p.qorvn follows the link, so both checks read the same file; no p means nothing was
    // restored.
    EXPECT_EQ(ReadFile("p.qorvn"), packed);
    EXPECT_FALSE(Exists("p"));
}

TEST_F(DecompressCommandTest, ThePackedFileKeepsWhoMayReadItButNotItsReadOnlyFlag) {
    // Only the owner's write bit is added: 0400 becomes 0600 and 0444 becomes 0644, while group
    // and other bits stay, and 0755 is kept as it is.
    const struct {
        unsigned before, after;
    } cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0755, 0755}, {0400, 0600}, {0444, 0644}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ClearFolder();
        WriteFile("p.qorvn", PackedForm(kStoredHello));
        ASSERT_EQ(chmod(PathOf("p.qorvn").c_str(), c.before), 0);
        Run(app::DecompressCommand, "p.qorvn");
        EXPECT_EQ(ReadFile("p"), "hello");
        EXPECT_EQ(qrvn_test::PermissionBitsOf(PathOf("p.qorvn")), c.after);
    }
}

TEST_F(DecompressCommandTest, AFullDiskAtAnyStepLeavesThePackedFileAndAnOlderRestoredFileWhole) {
    // 47 packed bytes restore to 100.
    const std::string packed = PackedForm(kPatternBlock);
    const std::int64_t packedSize = static_cast<std::int64_t>(packed.size());
    // Below packedSize the copy fails; from packedSize up the copy and the shorter working file
    // fit, but the 100 restored bytes do not: packedSize + 20 is 67, and 99 is one byte short.
    const struct {
        std::int64_t sizeLimit;
        int exitCode;  // the copy reports its failure; a failed write ends the program
    } cases[] = {
        // The copy cannot be made: the command stops there.
        {0, 0},
        {packedSize / 2, 0},
        {packedSize - 1, 0},
        // Copy and unwrap go through; the restored file cannot be written.
        {packedSize, 255},
        {packedSize + 20, 255},
        {99, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeLimit);
        ClearFolder();
        WriteFile("p.qorvn", packed);
        WriteFile("p", "older restored file");
        const auto end = RunAsProgramOnFullDisk("decompress", "p.qorvn", c.sizeLimit);
        EXPECT_EQ(end.exitCode, c.exitCode);
        if (c.exitCode != 0) {
            EXPECT_EQ(end.lastErrorLine, "Error writing to stream");
        }
        // In every case p keeps its older text, so a failed restore leaves what stood at the
        // restored name as it was.
        EXPECT_EQ(Listing(), (std::vector<std::string>{"p.qorvn=" + Shown(packed), "p=older restored file"}));
    }
}

TEST_F(DecompressCommandTest, ADiskThatFillsWhileUnwrappingLeavesThePackedFileWhole) {
    // A file-size limit cannot stop the unwrap alone (the copy before it is
    // longer): a small disk can.
    WriteFile("p", AsString(RandomBytes(64 * 1024, 131)));
    // The packed file comes from the real command; p is then overwritten to stand as the older
    // restored file.
    Run(app::CompressCommand, "p");
    const std::string packed = ReadFile("p.qorvn");
    WriteFile("p", "older restored file");
    constexpr std::int64_t kPage = 4096;
    // Rounded up to whole pages: a packed file of 66,000 bytes takes (66000 + 4095) / 4096 = 17
    // pages, for a disk of 17 + 1 + 17 + 8 = 43 pages.
    const std::int64_t packedPages = (static_cast<std::int64_t>(packed.size()) + kPage - 1) / kPage;
    // The packed file, the older one and the copy fit; half the unwrapped stream does not.
    const std::int64_t disk = (packedPages + 1 + packedPages + packedPages / 2) * kPage;

    // The size limit is twice the disk, so the disk fills before the limit is reached.
    const auto end = RunAsProgramOnFullDisk("decompress", "p.qorvn", disk * 2, disk);
    // The runner exits with kNoSmallDisk when it cannot make the tmpfs; the test is then skipped,
    // not failed.
    if (end.exitCode == qrvn_test::kNoSmallDisk) GTEST_SKIP() << "this system lets a test make no disk of its own";
    EXPECT_EQ(end.exitCode, 255);
    EXPECT_EQ(end.lastErrorLine, "Error writing to stream");
    // The runner copies the folder back off the small disk once the command has ended, so Listing
    // sees what the command left there.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"p.qorvn=" + Shown(packed), "p=older restored file"}));
}

}  // namespace
