/*
 * Checks DecompressFile on files in a temporary folder. Two parameterized suites use the cases
 * from stream_cases.h: valid streams must restore their file exactly and leave the packed file as
 * it was, and corrupt ones must return the matching error and leave any destination untouched.
 * Further tests cover unreadable sources, unwritable destinations, and streams whose output or
 * claimed length exceeds memory under a lowered address-space limit. Others cover the progress
 * bar, whose value comes from a pass total that the codec keeps across calls. After each call, no
 * visible top-level window may remain.
 */
#include "codec/decompress_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "stream_cases.h"
#include "tests/support/bar_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/top_level_windows.h"

namespace fs = std::filesystem;
using namespace codec_test;
using qrvn_test::BarPosition;
using qrvn_test::BarRecorder;
using qrvn_test::VisibleTopLevelWindows;

namespace {

using DecompressFileTest = qrvn_test::TempFolderTest;

// Maps a decoder status to the file-level result. A wrong signature has its own code, and every
// other failure status is reported as a corrupt stream.
std::int32_t ExpectedResult(codec::DecodeStatus status) {
    return status == codec::DecodeStatus::WrongSignature ? codec::kDecompressWrongSignature
                                                         : codec::kDecompressCorruptStream;
}

class DecompressValidStreamTest : public qrvn_test::TempFolderTest, public ::testing::WithParamInterface<ValidStream> {};

// The destination already holds a longer file, so a restore that overwrote only its start without
// truncating would leave trailing bytes and fail the comparison.
TEST_P(DecompressValidStreamTest, WritesTheRestoredFileAndClosesItsWindow) {
    WriteFile("packed", GetParam().stream);
    WriteFile("restored", Text("an older and longer file of this name, overwritten"));
    EXPECT_EQ(codec::DecompressFile(PathOf("packed"), PathOf("restored")), codec::kDecompressOk);
    EXPECT_TRUE(fs::is_regular_file(PathOf("restored")));
    EXPECT_EQ(ReadBytes("restored"), GetParam().file);
    EXPECT_EQ(ReadBytes("packed"), GetParam().stream);
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Streams, DecompressValidStreamTest, ::testing::ValuesIn(ValidStreams()),
                         [](const auto& info) { return info.param.name; });

class DecompressCorruptStreamTest : public qrvn_test::TempFolderTest,
                                     public ::testing::WithParamInterface<CorruptStream> {};

// Each corrupt stream is decoded twice. The first time goes to a name that does not exist, which
// must not appear; the second goes over an existing file, whose bytes must survive.
TEST_P(DecompressCorruptStreamTest, FailsWithoutTouchingTheDestination) {
    WriteFile("packed", GetParam().stream);
    const std::int32_t expected = ExpectedResult(GetParam().status);

    EXPECT_EQ(codec::DecompressFile(PathOf("packed"), PathOf("restored")), expected);
    EXPECT_FALSE(fs::exists(PathOf("restored")));
    EXPECT_TRUE(VisibleTopLevelWindows().empty());

    const Bytes kept = Text("bytes that must stay");
    WriteFile("existing", kept);
    EXPECT_EQ(codec::DecompressFile(PathOf("packed"), PathOf("existing")), expected);
    EXPECT_EQ(ReadBytes("existing"), kept);
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Streams, DecompressCorruptStreamTest, ::testing::ValuesIn(CorruptStreams()),
                         [](const auto& info) { return info.param.name; });

TEST_F(DecompressFileTest, SourceThatCannotBeReadFails) {
    fs::create_directories(PathOf("folder"));
    // A named pipe is refused before anything waits on it.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    // A missing path, a folder and a named pipe all give kDecompressSourceUnreadable, and none
    // creates the destination.
    for (const std::string& source : {PathOf("missing"), PathOf("folder"), PathOf("pipe")}) {
        EXPECT_EQ(codec::DecompressFile(source, PathOf("restored")), codec::kDecompressSourceUnreadable);
        EXPECT_FALSE(fs::exists(PathOf("restored")));
        EXPECT_TRUE(VisibleTopLevelWindows().empty());
    }
}

// A path under missing folders and a path that is itself a folder both give
// kDecompressDestinationUnwritable. The folder must stay empty, so nothing is written into it.
TEST_F(DecompressFileTest, DestinationThatCannotBeCreatedFails) {
    WriteFile("packed", ValidStreams().front().stream);
    fs::create_directories(PathOf("folder"));
    for (const std::string& destination : {PathOf("no/such/folder/restored"), PathOf("folder")}) {
        EXPECT_EQ(codec::DecompressFile(PathOf("packed"), destination),
                  codec::kDecompressDestinationUnwritable);
        EXPECT_TRUE(VisibleTopLevelWindows().empty());
    }
    EXPECT_TRUE(fs::is_empty(PathOf("folder")));
}

#if defined(__SANITIZE_ADDRESS__)
// Set when the build has the address sanitizer, whether GCC's __SANITIZE_ADDRESS__ or Clang's
// __has_feature reports it. The two memory tests then skip.
#define QRVN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QRVN_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef QRVN_ADDRESS_SANITIZER
// DecompressFile with only spare bytes of address space beyond what the
// process already has.
std::int32_t DecompressWithSpareAddressSpace(const std::string& source, const std::string& destination,
                                             std::size_t spare) {
    // The limit is the current program size plus spare. The size is the first field of
    // /proc/self/statm, in pages, so 10,000 pages of 4096 bytes with 512 MiB spare give 40,960,000
    // + 536,870,912 bytes. Only the soft limit rlim_cur is lowered, which lets the old one be set
    // back afterwards.
    rlimit old{};
    EXPECT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    rlimit limited = old;
    limited.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + spare;
    EXPECT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    const std::int32_t result = codec::DecompressFile(source, destination);
    // The old limit is restored before returning, so later tests are not held to it.
    setrlimit(RLIMIT_AS, &old);
    return result;
}
#endif

TEST_F(DecompressFileTest, StreamThatRestoresMoreThanMemoryHoldsFails) {
#ifdef QRVN_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#else
    // An 8 MiB record of Pattern escapes that restores 1 GiB, decoded with
    // 512 MiB of address space to spare.
    constexpr std::int32_t kEscapesPerBlock = 2000;
    // kBlockSize is 127 × 2000 = 254,000, the size each Pattern block is taken to restore. With
    // 4000 blocks, the record's leading DataLength is 1,016,000,000.
    constexpr std::int32_t kBlockSize = 127 * kEscapesPerBlock;
    constexpr std::int32_t kBlocks = 4000;
    const Bytes block = PatternBlock(0x01, Repeat('Q', 127), Repeat(0x01, kEscapesPerBlock));
    // The record is a 4-byte DataLength followed by the blocks, copied in one after another.
    Bytes record(4 + block.size() * kBlocks);
    const Bytes dataLength = Int32(kBlockSize * kBlocks);
    std::copy(dataLength.begin(), dataLength.end(), record.begin());
    for (std::size_t i = 0; i < kBlocks; ++i) std::copy(block.begin(), block.end(), record.begin() + 4 + i * block.size());
    WriteFile("bomb", Stream(1, kBlockSize, record));
    record = Bytes();

    // With 512 MiB to spare, about 1 GiB of output cannot fit. The call must report
    // kDecompressOutOfMemory and leave no destination.
    EXPECT_EQ(DecompressWithSpareAddressSpace(PathOf("bomb"), PathOf("restored"), 512u << 20),
              codec::kDecompressOutOfMemory);
    EXPECT_FALSE(fs::exists(PathOf("restored")));
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
#endif
}

TEST_F(DecompressFileTest, StreamThatClaimsMoreThanItHoldsIsRefusedWithoutTakingWhatItClaims) {
#ifdef QRVN_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#else
    // 17 MB of raw blocks, whose DataLength claims 2 GiB: what the record
    // could decode to at most, were it all escape bytes of long Patterns.
    constexpr std::int32_t kBlockSize = 2600;
    // Raw blocks of 2600 random bytes are appended until the record passes 17,000,000 bytes, while
    // its DataLength claims 0x7FFFFFFF. The claim must be rejected as corrupt before that much is
    // reserved, since under the 512 MiB limit reserving it would fail as out of memory instead.
    const Bytes block = RawBlock(RandomBytes(kBlockSize, 6));
    Bytes record = Int32(0x7FFFFFFF);
    while (record.size() < 17'000'000) record.insert(record.end(), block.begin(), block.end());
    WriteFile("claims", Stream(1, kBlockSize, record));
    record = Bytes();

    EXPECT_EQ(DecompressWithSpareAddressSpace(PathOf("claims"), PathOf("restored"), 512u << 20),
              codec::kDecompressCorruptStream);
    EXPECT_FALSE(fs::exists(PathOf("restored")));
    EXPECT_TRUE(VisibleTopLevelWindows().empty());
#endif
}

// The one-pass stored stream and then the three-pass stream raise DecodedPassTotal by 1 and then
// by 3. Each call's bar starts at 0 and then shows DecodeProgressValue of the running total after
// each pass: before + 1, then before + 2 to before + 4.
TEST_F(DecompressFileTest, ShowsItsWindowWhileItWorksAndSetsTheBarOncePerPass) {
    WriteFile("stored", StoredForm(Text("abc")));
    WriteFile("nested", ThreePassStream().stream);
    BarRecorder recorder;
    const float before = codec::DecodedPassTotal();

    EXPECT_EQ(codec::DecompressFile(PathOf("stored"), PathOf("out1")), codec::kDecompressOk);
    // The bar appears empty, then moves once per pass.
    EXPECT_EQ(recorder.positions, (std::vector<int>{0, BarPosition(codec::DecodeProgressValue(before + 1))}));

    recorder.positions.clear();
    EXPECT_EQ(codec::DecompressFile(PathOf("nested"), PathOf("out2")), codec::kDecompressOk);
    EXPECT_EQ(recorder.positions, (std::vector<int>{0, BarPosition(codec::DecodeProgressValue(before + 2)),
                                                    BarPosition(codec::DecodeProgressValue(before + 3)),
                                                    BarPosition(codec::DecodeProgressValue(before + 4))}));
    EXPECT_EQ(codec::DecodedPassTotal(), before + 4);
    // Both calls open a window with the same title, one recorded per call.
    EXPECT_EQ(recorder.windowTitles, (std::vector<QString>{" QRVN %", " QRVN %"}));
}

TEST_F(DecompressFileTest, PassTotalGoesOnAcrossCalls) {
    Bytes record = Text("thirty passes");
    // Thirty RawPass wrappings with block size 10 make a stream whose header says 30 passes, and
    // decoding unwraps them all back to the text.
    for (int pass = 0; pass < 30; ++pass) record = RawPass(record, 10);
    WriteFile("thirty", Stream(30, 10, record));
    WriteFile("one", ValidStreams().front().stream);
    BarRecorder recorder;
    const float before = codec::DecodedPassTotal();

    EXPECT_EQ(codec::DecompressFile(PathOf("thirty"), PathOf("out1")), codec::kDecompressOk);
    EXPECT_EQ(ReadBytes("out1"), Text("thirty passes"));
    EXPECT_EQ(codec::DecodedPassTotal(), before + 30);
    ASSERT_FALSE(recorder.positions.empty());
    EXPECT_EQ(recorder.positions.back(), BarPosition(codec::DecodeProgressValue(before + 30)));

    recorder.positions.clear();
    EXPECT_EQ(codec::DecompressFile(PathOf("one"), PathOf("out2")), codec::kDecompressOk);
    EXPECT_EQ(codec::DecodedPassTotal(), before + 31);
    // Each call's bar starts empty, so its first pass always shows.
    EXPECT_EQ(recorder.positions, (std::vector<int>{0, BarPosition(codec::DecodeProgressValue(before + 31))}));
}

// DecodeProgressValue is total / 75 as a float, and the bar position is that times 100, capped at
// 100: 150 gives 2.0 yet 100. The float 0.04f lies just below 0.04, so 3 passes give position 3,
// not 4. Likewise 31 / 75 = 0.4133 gives 41.
TEST_F(DecompressFileTest, ProgressValueIsThePassTotalOverSeventyFiveHeldAsAFloat) {
    const struct {
        float total;
        float value;
        int position;
    } cases[] = {
        {1.0f, 1.0f / 75.0f, 1}, {3.0f, 0.04f, 3},  {30.0f, 0.4f, 40},
        {31.0f, 31.0f / 75.0f, 41}, {75.0f, 1.0f, 100}, {150.0f, 2.0f, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec::DecodeProgressValue(c.total), c.value) << c.total;
        EXPECT_EQ(BarPosition(codec::DecodeProgressValue(c.total)), c.position) << c.total;
    }
}

}  // namespace
