/*
 * Tests the packed-file wrapper passes, which work on the shared app::InStream and app::OutStream
 * rather than on arguments. Run writes the input to a temporary file, opens both streams, runs a
 * pass and reads back the output. Wrapping writes a three-byte prefix, then each byte plus
 * kWrapShift, wrapping past 255. Unwrapping drops any first three bytes and subtracts the shift.
 * SkipWrapPrefix and UnwrapBytes, called in turn, are checked to give the same output as
 * UnwrapPass.
 */
#include "app/packed_file_wrapper.h"

#include <gtest/gtest.h>

#include "app/command_files.h"
#include "tests/support/temp_folder.h"
#include "tests/codec/stream_builder.h"
#include "tests/support/packed_form.h"

using platform::TStream;
using qrvn_test::AsString;
using qrvn_test::Distinct;
using qrvn_test::Repeat;
using qrvn_test::Text;

namespace {

class PackedFileWrapperTest : public qrvn_test::TempFolderTest {
protected:
    void TearDown() override {
        // Reset before the base class tears down the temporary folder, so no stream is left open
        // on a file in it.
        app::InStream.reset();
        app::OutStream.reset();
        TempFolderTest::TearDown();
    }

    // Runs pass over a file holding input and returns what it wrote.
    std::string Run(void (*pass)(), const std::string& input) {
        WriteFile("in", input);
        app::InStream = TStream::OpenFile(PathOf("in"), "rb");
        app::OutStream = TStream::OpenFile(PathOf("out"), "wb");
        pass();
        // Both streams are closed before ReadFile, so the output is complete when it is read.
        app::InStream->Close();
        app::OutStream->Close();
        return ReadFile("out");
    }
};

TEST_F(PackedFileWrapperTest, WrapWritesThePrefixThenEveryByteShifted) {
    const std::string stream = AsString(Distinct(256, 0));  // every byte value
    const std::string packed = Run(app::WrapPass, stream);
    ASSERT_EQ(packed.size(), stream.size() + 3);
    EXPECT_EQ(packed.substr(0, 3), std::string("\x00\x01\x02", 3));
    for (std::size_t i = 0; i < stream.size(); ++i) {
        EXPECT_EQ(static_cast<std::uint8_t>(packed[3 + i]),
                  static_cast<std::uint8_t>(static_cast<std::uint8_t>(stream[i]) + app::kWrapShift))
            << "byte " << i;
    }
    EXPECT_EQ(Run(app::WrapPass, stream), packed) << "the scramble has no state";
}

TEST_F(PackedFileWrapperTest, EveryByteValueComesBackUnchanged) {
    const std::string stream = AsString(Repeat(Distinct(256, 0), 2));
    // Two copies of every byte value, so a shift that depended on position would show.
    EXPECT_EQ(Run(app::UnwrapPass, Run(app::WrapPass, stream)), stream);
}

TEST_F(PackedFileWrapperTest, KnownPackedBytesUnwrapToTheirStream) {
    // The one-byte stored form of "A", packed: files of every build must read alike.
    const std::string stream = AsString(codec_test::StoredForm(Text("A")));
    const std::string packed = qrvn_test::PackedForm(stream);
    EXPECT_EQ(Run(app::WrapPass, stream), packed);
    EXPECT_EQ(Run(app::UnwrapPass, packed), stream);
}

TEST_F(PackedFileWrapperTest, AnEmptyStreamWrapsToThePrefixAlone) {
    EXPECT_EQ(Run(app::WrapPass, ""), std::string("\x00\x01\x02", 3));
}

TEST_F(PackedFileWrapperTest, FilesOfThreeBytesOrFewerUnwrapToNothing) {
    for (const std::string& packed : {std::string(), std::string("\x00", 1), std::string("\x00\x01", 2),
                                      std::string("\x00\x01\x02", 3), std::string("xyz")}) {
        // Input of three bytes or fewer gives empty output, whether or not those bytes are the
        // prefix, as the "xyz" case shows.
        EXPECT_EQ(Run(app::UnwrapPass, packed), "") << packed.size() << " bytes";
    }
}

TEST_F(PackedFileWrapperTest, AnyFirstThreeBytesAreDroppedUnread) {
    const std::string body("\x9D\x00\xFF", 3);
    // The first three bytes here are not the prefix but are skipped anyway. Each body byte has the
    // shift subtracted, and 0x00 wraps below zero.
    EXPECT_EQ(Run(app::UnwrapPass, "abc" + body),
              std::string({static_cast<char>(0x9D - app::kWrapShift), static_cast<char>(0x00 - app::kWrapShift),
                           static_cast<char>(0xFF - app::kWrapShift)}));
}

TEST_F(PackedFileWrapperTest, UnwrapStepsTogetherEqualTheWholePass) {
    const std::string packed = Run(app::WrapPass, "some codec stream bytes");
    WriteFile("in", packed);
    app::InStream = TStream::OpenFile(PathOf("in"), "rb");
    app::OutStream = TStream::OpenFile(PathOf("out"), "wb");
    app::SkipWrapPrefix();
    // A size of zero after the skip shows that it only moved through the input.
    EXPECT_EQ(app::OutStream->Size(), 0) << "the skip writes nothing";
    app::UnwrapBytes();
    app::InStream->Close();
    app::OutStream->Close();
    EXPECT_EQ(ReadFile("out"), "some codec stream bytes");
}

}  // namespace
