/*
 * Exercises DuplicateFile, RemoveFile and ChangeFileName on real files in the per-test folder that
 * TempFolderTest provides, reached through its PathOf, WriteFile, ReadFile and Exists helpers.
 * Each test first builds the odd case on disk: a named pipe, a symlink, a hard link, a directory,
 * a read-only mode or a file size limit. It then checks both the boolean result and what is left
 * on disk, including the source, so that a failed call is shown to leave things as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/change_file_name.h"
#include "platform/duplicate_file.h"
#include "platform/remove_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/permission_bits.h"
#include "tests/support/temp_folder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/squatter.h"

namespace fs = std::filesystem;
using platform::ChangeFileName;
using platform::DuplicateFile;
using platform::RemoveFile;
using qrvn_test::AsString;
using qrvn_test::PermissionBitsOf;
using qrvn_test::RandomBytes;

namespace {

class FileOperationsTest : public qrvn_test::TempFolderTest {};

TEST_F(FileOperationsTest, DuplicateFileCopiesEveryByteOverAnyOldContent) {
    // Sizes around the piece size, and empty.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, platform::kDuplicatePieceSize - 1,
                               platform::kDuplicatePieceSize, platform::kDuplicatePieceSize + 1,
                               3 * platform::kDuplicatePieceSize + 17}) {
        SCOPED_TRACE(length);
        const std::string bytes = AsString(RandomBytes(length, 7));
        WriteFile("source", bytes);
        // The destination starts with 10000 'x' bytes, so a copy that overwrote without cutting
        // the file back would leave stale bytes after the new ones whenever the source is shorter.
        WriteFile("copy", std::string(10000, 'x'));
        EXPECT_TRUE(DuplicateFile(PathOf("source"), PathOf("copy")));
        EXPECT_EQ(ReadFile("copy"), bytes);
        EXPECT_EQ(ReadFile("source"), bytes);
    }
}

TEST_F(FileOperationsTest, DuplicateFileFailsWhenEitherFileCannotBeOpened) {
    WriteFile("copy", "old");
    EXPECT_FALSE(DuplicateFile(PathOf("missing"), PathOf("copy")));
    EXPECT_EQ(ReadFile("copy"), "old") << "a missing source leaves the destination alone";

    WriteFile("source", "bytes");
    fs::create_directory(PathOf("dir"));
    // A directory cannot be opened as the destination, so the call must fail without removing or
    // replacing it.
    EXPECT_FALSE(DuplicateFile(PathOf("source"), PathOf("dir")));
    EXPECT_TRUE(fs::is_directory(PathOf("dir")));
    EXPECT_EQ(ReadFile("source"), "bytes");
}

TEST_F(FileOperationsTest, DuplicateFileCopiesNoNamedPipeRatherThanWaitOnIt) {
    // No process ever opens the pipe for writing, so reading from it could wait forever; the
    // expected result is a prompt false with no copy created.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(DuplicateFile(PathOf("pipe"), PathOf("copy")));
    EXPECT_FALSE(Exists("copy"));
}

TEST_F(FileOperationsTest, DuplicateFileReplacesWhatStandsAtTheDestinationNeverWritingThroughIt) {
    const std::string bytes = AsString(RandomBytes(3 * platform::kDuplicatePieceSize + 5, 7));
    for (const qrvn_test::Squatter squatter : qrvn_test::kEverySquatter) {
        SCOPED_TRACE(qrvn_test::NameOf(squatter));
        fs::remove(PathOf("copy"));
        WriteFile("source", bytes);
        // PutAt puts this kind of squatter at the copy's name, given the source's path; whatever
        // it is, the copy must end up as a regular file of its own.
        qrvn_test::PutAt(PathOf("copy"), squatter, PathOf("source"));
        EXPECT_TRUE(DuplicateFile(PathOf("source"), PathOf("copy")));
        EXPECT_EQ(ReadFile("source"), bytes);
        EXPECT_EQ(ReadFile("copy"), bytes);
        // symlink_status does not follow a link, so this fails if the name is still a symlink; a
        // link count of 1 on the source shows that no hard link to it survives at the copy's name.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf("copy"))));
        EXPECT_EQ(fs::hard_link_count(PathOf("source")), 1u);
    }
}

TEST_F(FileOperationsTest, DuplicateFileNeverCopiesAFileOntoItself) {
    WriteFile("source", "bytes");
    // The only name of the file that a link leads to.
    fs::create_symlink(PathOf("source"), PathOf("link"));
    // Through the symlink the source and destination are one file, so the copy must be refused
    // rather than truncate the file it reads from.
    EXPECT_FALSE(DuplicateFile(PathOf("link"), PathOf("source")));
    EXPECT_EQ(ReadFile("source"), "bytes");

    // The source's own name, spelt the same or otherwise, while the file
    // has another name as well.
    fs::create_hard_link(PathOf("source"), PathOf("other name"));
    fs::create_directory(PathOf("folder"));
    // The symlink makes folder/same another path to the test folder, so folder/same/source reaches
    // the source file by a different spelling.
    fs::create_symlink(dir_, PathOf("folder/same"));
    for (const char* to : {"source", "folder/same/source"}) {
        SCOPED_TRACE(to);
        EXPECT_FALSE(DuplicateFile(PathOf("source"), PathOf(to)));
        EXPECT_EQ(ReadFile("source"), "bytes");
        // A count still at 2 shows the call neither replaced the source's name nor dropped its
        // second link.
        EXPECT_EQ(fs::hard_link_count(PathOf("source")), 2u);
    }
}

TEST_F(FileOperationsTest, DuplicateFileKeepsWhoMayReadTheFileAndMakesTheCopyWritable) {
    for (unsigned mode : {0600u, 0640u, 0644u, 0755u, 0400u, 0444u}) {
        SCOPED_TRACE(mode);
        WriteFile("source", "bytes");
        ASSERT_EQ(chmod(PathOf("source").c_str(), mode), 0);
        ASSERT_TRUE(DuplicateFile(PathOf("source"), PathOf("copy")));
        // The copy keeps the source's bits with owner write added: 0444 gives 0644, 0400 gives
        // 0600, and 0755 stays 0755.
        EXPECT_EQ(PermissionBitsOf(PathOf("copy")), mode | S_IWUSR);
        fs::remove(PathOf("source"));
        fs::remove(PathOf("copy"));
    }
}

TEST_F(FileOperationsTest, DuplicateFileReportsAFullDiskWithoutThrowingAndRemovesTheCopyBegun) {
    const std::string bytes = AsString(RandomBytes(5 * platform::kDuplicatePieceSize, 7));
    WriteFile("source", bytes);
    // The copy runs under a 3000-byte file size limit against a five-piece source, and the
    // lambda's return becomes the exit code: 0 for a false result, 1 for a claimed success, 2 for
    // an escaped exception.
    const int exitCode = qrvn_test::ExitCodeUnderFileSizeLimit(3000, [this] {
        try {
            return DuplicateFile(PathOf("source"), PathOf("copy")) ? 1 : 0;
        } catch (...) {
            return 2;
        }
    });
    EXPECT_EQ(exitCode, 0) << "1: reported success, 2: the write error escaped";
    EXPECT_EQ(ReadFile("source"), bytes);
    EXPECT_FALSE(Exists("copy"));
}

TEST_F(FileOperationsTest, RemoveFileDeletesPlainAndReadOnlyFiles) {
    WriteFile("plain", "a");
    WriteFile("read-only", "b");
    ASSERT_EQ(chmod(PathOf("read-only").c_str(), 0444), 0);
    EXPECT_TRUE(RemoveFile(PathOf("plain")));
    EXPECT_TRUE(RemoveFile(PathOf("read-only")));
    EXPECT_FALSE(Exists("plain"));
    EXPECT_FALSE(Exists("read-only"));
}

TEST_F(FileOperationsTest, RemoveFileIsTrueWhenNothingWasThere) {
    // A name that is already absent counts as removed.
    EXPECT_TRUE(RemoveFile(PathOf("missing")));
}

TEST_F(FileOperationsTest, RemoveFileLeavesADirectoryAndSaysSo) {
    fs::create_directory(PathOf("dir"));
    WriteFile("dir/inside", "keep");
    EXPECT_FALSE(RemoveFile(PathOf("dir")));
    EXPECT_EQ(ReadFile("dir/inside"), "keep");
}

TEST_F(FileOperationsTest, RemoveFileDeletesALinkOrAPipeNotWhatALinkPointsTo) {
    WriteFile("target", "keep");
    // The target is read-only and shares its inode with the hard link, so the final check shows
    // that removing the hard link did not make the shared file writable.
    ASSERT_EQ(chmod(PathOf("target").c_str(), 0444), 0);
    fs::create_symlink(PathOf("target"), PathOf("link"));
    fs::create_hard_link(PathOf("target"), PathOf("hard link"));
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    for (const char* name : {"link", "hard link", "pipe"}) {
        EXPECT_TRUE(RemoveFile(PathOf(name))) << name;
        EXPECT_FALSE(Exists(name)) << name;
    }
    EXPECT_EQ(ReadFile("target"), "keep");
    EXPECT_FALSE(qrvn_test::IsOwnerWritable(PathOf("target")));
}

TEST_F(FileOperationsTest, ChangeFileNameMovesTheFile) {
    WriteFile("old", "bytes");
    EXPECT_TRUE(ChangeFileName(PathOf("old"), PathOf("new")));
    EXPECT_FALSE(Exists("old"));
    EXPECT_EQ(ReadFile("new"), "bytes");
}

TEST_F(FileOperationsTest, ChangeFileNameNeverReplacesWhatHasTheNewName) {
    WriteFile("old", "mine");
    WriteFile("taken", "theirs");
    fs::create_directory(PathOf("dir"));
    EXPECT_FALSE(ChangeFileName(PathOf("old"), PathOf("taken")));
    // Neither a file nor a directory at the new name may be replaced, and the old file stays under
    // its old name.
    EXPECT_FALSE(ChangeFileName(PathOf("old"), PathOf("dir")));
    EXPECT_EQ(ReadFile("old"), "mine");
    EXPECT_EQ(ReadFile("taken"), "theirs");
    EXPECT_TRUE(fs::is_directory(PathOf("dir")));
}

TEST_F(FileOperationsTest, ChangeFileNameFailsForAMissingFile) {
    EXPECT_FALSE(ChangeFileName(PathOf("missing"), PathOf("new")));
    EXPECT_FALSE(Exists("new"));
}

}  // namespace
