/*
 * Tests FileReplacement, which is started with Begin for a destination path, written through
 * Stream() and put in place by Commit. Begin returns null when no replacement can be started.
 * Until Commit the destination keeps its old bytes, and a replacement dropped without Commit
 * leaves no extra name in the folder. The tests also check what lies at the destination after
 * Commit and which permission bits carry over. A write error under a file size limit must come out
 * as TStreamWriteException.
 */
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/permission_bits.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using platform::FileReplacement;

namespace {

class FileReplacementTest : public qrvn_test::TempFolderTest {
protected:
    void Write(FileReplacement& file, const std::string& bytes) {
        // WriteBytes takes unsigned bytes, so the string's characters are passed through a
        // reinterpret_cast of its data pointer.
        file.Stream().WriteBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
};

TEST_F(FileReplacementTest, TheDestinationChangesOnlyWhenTheNewFileIsComplete) {
    WriteFile("target", "old");
    auto file = FileReplacement::Begin(PathOf("target"));
    ASSERT_NE(file, nullptr);
    // Even after 200000 bytes have gone into the stream, the target must still read as old.
    Write(*file, std::string(200000, 'n'));
    EXPECT_EQ(ReadFile("target"), "old");
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(ReadFile("target"), std::string(200000, 'n'));
    EXPECT_EQ(NamesInFolder(), std::set<std::string>{"target"}) << "the private name is gone";
}

TEST_F(FileReplacementTest, AnAbandonedFileLeavesNothingBehind) {
    WriteFile("target", "old");
    {
        auto file = FileReplacement::Begin(PathOf("target"));
        ASSERT_NE(file, nullptr);
        Write(*file, "new");
    }
    EXPECT_EQ(ReadFile("target"), "old");
    EXPECT_EQ(NamesInFolder(), std::set<std::string>{"target"});
    {
        // Begin for a name that does not yet exist, dropped at once, must not create that name.
        auto file = FileReplacement::Begin(PathOf("new"));
        ASSERT_NE(file, nullptr);
    }
    EXPECT_EQ(NamesInFolder(), std::set<std::string>{"target"});
}

TEST_F(FileReplacementTest, ALinkOrAPipeAtTheDestinationIsReplacedNotWrittenThrough) {
    WriteFile("elsewhere", "kept");
    fs::create_symlink(PathOf("elsewhere"), PathOf("link"));
    fs::create_hard_link(PathOf("elsewhere"), PathOf("hard link"));
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    for (const char* name : {"link", "hard link", "pipe"}) {
        SCOPED_TRACE(name);
        auto file = FileReplacement::Begin(PathOf(name));
        ASSERT_NE(file, nullptr);
        Write(*file, "new");
        ASSERT_TRUE(file->Commit());
        // symlink_status looks at the name itself, so a symlink left in place would fail here;
        // elsewhere keeping its bytes shows that neither the symlink nor the hard link's shared
        // inode was written through.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf(name))));
        EXPECT_EQ(ReadFile(name), "new");
    }
    EXPECT_EQ(ReadFile("elsewhere"), "kept");
}

TEST_F(FileReplacementTest, AReplacedFileHandsOnItsPermissionBits) {
    WriteFile("private", "old");
    ASSERT_EQ(chmod(PathOf("private").c_str(), 0600), 0);
    WriteFile("shared", "old");
    ASSERT_EQ(chmod(PathOf("shared").c_str(), 0666), 0);
    // Both modes are set by chmod, so the check shows the replacement takes the old file's bits
    // rather than whatever a newly made file would get.
    for (const auto& [name, mode] : {std::pair{"private", 0600u}, std::pair{"shared", 0666u}}) {
        auto file = FileReplacement::Begin(PathOf(name));
        ASSERT_NE(file, nullptr);
        Write(*file, "new");
        ASSERT_TRUE(file->Commit());
        EXPECT_EQ(qrvn_test::PermissionBitsOf(PathOf(name)), mode) << name;
    }
}

TEST_F(FileReplacementTest, WhatCannotBeReplacedIsLeftAsItWas) {
    fs::create_directory(PathOf("folder"));
    auto intoFolder = FileReplacement::Begin(PathOf("folder"));
    ASSERT_NE(intoFolder, nullptr);
    Write(*intoFolder, "new");
    // Begin accepts a folder's path, but Commit must fail, leaving the folder empty and no
    // temporary name beside it.
    EXPECT_FALSE(intoFolder->Commit());
    EXPECT_TRUE(fs::is_empty(PathOf("folder")));
    EXPECT_EQ(NamesInFolder(), std::set<std::string>{"folder"});

    // A missing parent folder, an empty path and a path ending in a slash are each refused at
    // Begin.
    EXPECT_EQ(FileReplacement::Begin(PathOf("no/such/folder/file")), nullptr);
    EXPECT_EQ(FileReplacement::Begin(""), nullptr);
    EXPECT_EQ(FileReplacement::Begin(PathOf("folder") + "/"), nullptr);
}

TEST_F(FileReplacementTest, AFullDiskRaisesTheWriteErrorAndLeavesTheDestinationWhole) {
    WriteFile("target", "old");
    // Under a 1000-byte limit the 5000-byte write must throw TStreamWriteException, from Write or
    // from Commit; 1 means nothing was thrown and 3 means Begin returned null.
    const int exitCode = qrvn_test::ExitCodeUnderFileSizeLimit(1000, [this] {
        try {
            auto file = FileReplacement::Begin(PathOf("target"));
            if (file == nullptr) return 3;
            Write(*file, std::string(5000, 'n'));
            file->Commit();
        } catch (const platform::TStreamWriteException&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(exitCode, 0) << "1: no write error, 3: not begun";
    EXPECT_EQ(ReadFile("target"), "old");
    EXPECT_EQ(NamesInFolder(), std::set<std::string>{"target"});
}

}  // namespace
