/*
 * Checks platform::TStream and TBank against real files in a temp folder. Bytes and ints are read
 * and written little-endian, reads past the end give zero without an error, and failed opens give
 * null. The tests also cover which kinds of file a read will open or a write will replace, and how
 * CreateNewFile refuses used names and applies its mode. Bank transfers larger than the stream
 * buffer and a file-size limit that ends in a TStreamWriteException are covered too.
 */
#include "platform/t_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_size.h"
#include "platform/t_bank.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using platform::TBank;
using platform::TStream;

namespace {

using TStreamTest = qrvn_test::TempFolderTest;

TEST_F(TStreamTest, ReadsBytesThenZeroAtEndWithoutError) {
    // 0xFF checks that ReadByte gives 255 and not a sign-extended -1.
    WriteFile("a", std::string("\x01\xFF", 2));
    auto stream = TStream::OpenFile(PathOf("a"), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Size(), 2);
    EXPECT_FALSE(stream->Eof());
    EXPECT_EQ(stream->ReadByte(), 0x01);
    EXPECT_EQ(stream->ReadByte(), 0xFF);
    EXPECT_TRUE(stream->Eof());
    // Each read past the end gives 0 and raises nothing.
    EXPECT_EQ(stream->ReadByte(), 0);
    EXPECT_EQ(stream->ReadByte(), 0);
    EXPECT_TRUE(stream->Eof());
}

TEST_F(TStreamTest, IntReadMeetingTheEndKeepsTheBytesItGot) {
    WriteFile("a", std::string("\x51\x56\x4B", 3));
    auto stream = TStream::OpenFile(PathOf("a"), "rb");
    ASSERT_NE(stream, nullptr);
    // The three bytes 0x51, 0x56, 0x4B fill the low three bytes little-endian, and the missing
    // fourth counts as zero: 0x004B5651.
    EXPECT_EQ(stream->ReadInt(), 0x004B5651);
    EXPECT_EQ(stream->ReadInt(), 0);
}

TEST_F(TStreamTest, WritesLittleEndianAndReadsItBack) {
    auto out = TStream::OpenFile(PathOf("b"), "wb");
    ASSERT_NE(out, nullptr);
    out->WriteInt(0x004B5651);
    out->WriteByte(0x1FF);  // low 8 bits only
    // -2 checks that a negative int comes back from its four two's-complement bytes.
    out->WriteInt(-2);
    out->Close();
    out->Close();  // a second close does nothing
    // 4 + 1 + 4 bytes: 9.
    EXPECT_EQ(platform::SizeOfFile(PathOf("b")), 9);

    auto in = TStream::OpenFile(PathOf("b"), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadInt(), 0x004B5651);
    EXPECT_EQ(in->ReadByte(), 0xFF);
    EXPECT_EQ(in->ReadInt(), -2);
    EXPECT_TRUE(in->Eof());
}

TEST_F(TStreamTest, OpenThatFailsGivesNull) {
    EXPECT_EQ(TStream::OpenFile(PathOf("missing"), "rb"), nullptr);
    // A missing parent folder makes a write open fail; no folders are created.
    EXPECT_EQ(TStream::OpenFile(PathOf("no/such/dir/file"), "wb"), nullptr);
    fs::create_directories(PathOf("dir"));
    // A folder opens neither for reading nor for writing, and SizeOfFile gives -1 for it just as
    // for a missing name.
    EXPECT_EQ(TStream::OpenFile(PathOf("dir"), "rb"), nullptr);
    EXPECT_EQ(TStream::OpenFile(PathOf("dir"), "wb"), nullptr);
    EXPECT_EQ(platform::SizeOfFile(PathOf("missing")), -1);
    EXPECT_EQ(platform::SizeOfFile(PathOf("dir")), -1);
}

TEST_F(TStreamTest, ReadingOpensOnlyARegularFileAndNeverWaitsOnAPipe) {
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    // Opening a FIFO that has no writer would block; the test getting null shows the open refuses
    // it without waiting.
    EXPECT_EQ(TStream::OpenFile(PathOf("pipe"), "rb"), nullptr);
    WriteFile("file", "bytes");
    // A symbolic link to a regular file is followed, and its target's 5 bytes are read.
    fs::create_symlink(PathOf("file"), PathOf("link"));
    auto stream = TStream::OpenFile(PathOf("link"), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Size(), 5);
    EXPECT_EQ(stream->ReadByte(), 'b');
}

TEST_F(TStreamTest, WritingMakesANewFileInPlaceOfWhateverStoodAtTheName) {
    WriteFile("target", "kept");
    fs::create_symlink(PathOf("target"), PathOf("link"));
    fs::create_symlink(PathOf("nowhere"), PathOf("dangling link"));
    // Each name is something a write must not write through: a link to a kept file, a dangling
    // link whose target must not appear, a second hard link to the kept file, a FIFO, and a longer
    // file that must end up 3 bytes long.
    fs::create_hard_link(PathOf("target"), PathOf("hard link"));
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    WriteFile("old file", "old bytes, longer than the new ones");
    for (const char* name : {"link", "dangling link", "hard link", "pipe", "old file"}) {
        SCOPED_TRACE(name);
        auto out = TStream::OpenFile(PathOf(name), "wb");
        ASSERT_NE(out, nullptr);
        out->WriteBytes(reinterpret_cast<const std::uint8_t*>("new"), 3);
        out->Close();
        // symlink_status looks at the name itself, so a link left in place fails here even when
        // its target was written.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf(name))));
        EXPECT_EQ(fs::file_size(PathOf(name)), 3u);
    }
    // Writing through "link" or "hard link" would have changed target, so its unchanged text shows
    // that both names were replaced.
    EXPECT_EQ(ReadFile("target"), "kept");
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("nowhere"))));
}

TEST_F(TStreamTest, CreateNewFileTakesNoNameThatIsInUse) {
    WriteFile("file", "kept");
    fs::create_symlink(PathOf("nowhere"), PathOf("dangling link"));
    for (const char* name : {"file", "dangling link"}) {
        // A dangling link counts as in use too: the create must not follow it and make "nowhere".
        EXPECT_EQ(TStream::CreateNewFile(PathOf(name), 0666), nullptr) << name;
        EXPECT_EQ(errno, EEXIST) << name;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("nowhere"))));

    // A umask of 022 clears no bit of 0640, so the permissions seen are exactly the mode passed;
    // the old umask comes back at once for the other tests.
    const mode_t umaskBefore = umask(0022);
    auto out = TStream::CreateNewFile(PathOf("private"), 0640);
    umask(umaskBefore);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(fs::status(PathOf("private")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TStreamTest, LargeBankReadAndWriteRoundTrip) {
    // 3 × 65536 + 17 = 196625 bytes, so the transfers cross block boundaries and end partway into
    // a block.
    const std::int64_t size = 3 * 64 * 1024 + 17;  // crosses the stream buffer
    TBank bank(size);
    for (std::int64_t i = 0; i < size; ++i) bank.PokeByte(i, static_cast<int>(i * 7));
    {
        auto out = TStream::OpenFile(PathOf("c"), "wb");
        // The leading byte moves the bank's data off any block boundary in the file.
        out->WriteByte(0xAB);
        EXPECT_EQ(bank.Write(*out, 0, size), size);
        out->Close();
    }
    auto in = TStream::OpenFile(PathOf("c"), "rb");
    EXPECT_EQ(in->ReadByte(), 0xAB);
    TBank back(size + 10);
    // From offset 5, size + 5 bytes are asked for, but only size remain after the leading byte,
    // and that count is what Read returns.
    EXPECT_EQ(back.Read(*in, 5, size + 5), size);  // asks past the end, gets what there is
    for (std::int64_t i = 0; i < size; ++i) ASSERT_EQ(back.PeekByte(i + 5), bank.PeekByte(i)) << i;
}

TEST(TBankTest, PeeksAndPokesLittleEndianAtAnyOffset) {
    TBank bank(8);
    // Offset 1 checks that ints need no alignment.
    bank.PokeInt(1, -123456789);
    EXPECT_EQ(bank.PeekInt(1), -123456789);
    bank.PokeShort(5, 0xBEEF);
    EXPECT_EQ(bank.PeekShort(5), 0xBEEF);
    // 0xBEEF stored little-endian puts its low byte 0xEF first, at offset 5.
    EXPECT_EQ(bank.PeekByte(5), 0xEF);
    // Growing the bank keeps the bytes already in it.
    bank.Resize(16);
    EXPECT_EQ(bank.Size(), 16);
    EXPECT_EQ(bank.PeekInt(1), -123456789);
    TBank other(4);
    platform::CopyBankBytes(bank, 1, other, 0, 4);
    EXPECT_EQ(other.PeekInt(0), -123456789);
}

TEST_F(TStreamTest, WriteBeyondTheFileSizeLimitRaisesWriteError) {
    // The body runs in a forked child with SIGXFSZ ignored, so a write past 1000 bytes fails
    // instead of killing it; the body's return value becomes the exit code.
    const int exitCode = qrvn_test::ExitCodeUnderFileSizeLimit(1000, [this] {
        auto out = TStream::OpenFile(PathOf("full"), "wb");
        if (out == nullptr) return 3;
        try {
            // 200000 one-byte writes (the low 8 bits of i) go far past the limit, whether the
            // failure shows during the writes or at Close.
            for (int i = 0; i < 200000; ++i) out->WriteByte(i);
            out->Close();
        } catch (const platform::TStreamWriteException& error) {
            return std::string(error.what()) == "Error writing to stream" ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(exitCode, 0) << "1: no write error, 2: another text, 3: not opened";
}

}  // namespace
