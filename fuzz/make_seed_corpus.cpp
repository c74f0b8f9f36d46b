// Writes the committed seed corpus of the fuzz targets into the folder given
// (fuzz/corpus), one file per case, each of its folders made afresh:
//
//   valid-streams/    the tests' valid streams: each restores a known file
//   corrupt-streams/  the tests' corrupt streams: each must be refused
//   encoder-inputs/   inputs of the encoder target: two bytes that choose
//                     the block size and one the pass, then the bytes to encode
//
// A test checks that the committed corpus is what this writes. After a change
// to the cases:  build/release/tests/make_seed_corpus fuzz/corpus

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "codec/core/stream_format.h"
#include "codec/generated_inputs.h"
#include "codec/stream_cases.h"
#include "tests/support/whole_file.h"

namespace {

namespace fs = std::filesystem;
using codec_test::Bytes;
using codec_test::Kind;
using qrvn_test::WriteWholeFile;

fs::path FreshFolder(const fs::path& root, const char* name) {
    const fs::path folder = root / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct EncoderInput {
    const char* name;
    Kind kind;
    std::size_t size;
    std::int32_t blockSize;
    int pass;
};

// Every search of the cascade (passes 1 to 3 run all four, 4 to 13 three,
// 14 two, 15 on the pair search), block sizes from 1 to the largest, and the
// edges of the stored form.
constexpr EncoderInput kEncoderInputs[] = {
    {"empty", Kind::TextLike, 0, 100, 1},
    {"stored-99", Kind::TextLike, 99, 100, 1},
    {"shortest-passes", Kind::TextLike, 100, 100, 1},
    {"text-block1-pass1", Kind::TextLike, 4000, 1, 1},
    // A table of every pair for each one-byte block once made this input
    // take seconds in the tests' own encoder.
    {"text-block1-pass15", Kind::TextLike, 16381, 1, 15},
    {"pattern-block7-pass1", Kind::Pattern, 3000, 7, 1},
    {"pattern-block40-pass3", Kind::Pattern, 8000, 40, 3},
    {"runs-block100-pass13", Kind::Runs, 9000, 100, 13},
    {"text-block100-pass14", Kind::TextLike, 2599, 100, 14},
    {"text-block2600-pass1", Kind::TextLike, 16381, 2600, 1},
    {"mixed-block2600-pass15", Kind::Mixed, 16381, 2600, 15},
    {"every-value-block256-pass2", Kind::EveryValue, 5000, 256, 2},
    {"random-block1299-pass20", Kind::Random, 6000, 1299, 20},
};

Bytes EncoderInputBytes(const EncoderInput& input, std::uint32_t seed) {
    const auto blockChoice = static_cast<std::uint32_t>(input.blockSize - 1);  // < kBlockSizeLarge
    Bytes bytes{static_cast<std::uint8_t>(blockChoice & 0xFF), static_cast<std::uint8_t>(blockChoice >> 8),
                static_cast<std::uint8_t>(input.pass - 1)};
    const Bytes data = codec_test::Generate(input.kind, input.size, seed);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path valid = FreshFolder(root, "valid-streams");
    for (const codec_test::ValidStream& stream : codec_test::ValidStreams()) {
        WriteWholeFile(valid / (stream.name + ".qs"), stream.stream);
    }
    const fs::path corrupt = FreshFolder(root, "corrupt-streams");
    for (const codec_test::CorruptStream& stream : codec_test::CorruptStreams()) {
        WriteWholeFile(corrupt / (stream.name + ".qs"), stream.stream);
    }
    const fs::path encoder = FreshFolder(root, "encoder-inputs");
    std::uint32_t seed = 1;
    for (const EncoderInput& input : kEncoderInputs) WriteWholeFile(encoder / input.name, EncoderInputBytes(input, seed++));
    return 0;
}
