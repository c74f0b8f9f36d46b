// Decoding speed of the in-memory stream decoder, in restored bytes per
// second, over a few kinds of stream: raw blocks, dense short patterns,
// sparse long patterns, and a deep nest of passes.
//
//   build/release/bench/decode_benchmark

#include <chrono>
#include <cstdio>
#include <string>

#include "codec/core/stream_decoder.h"
#include "codec/stream_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/text_like.h"

namespace {

using namespace codec_test;

// One benchmark input: a finished stream to decode, and the byte count its decode must give back,
// which is also the count the speed is measured in.
struct Case {
    std::string name;
    Bytes stream;
    std::size_t restoredBytes;
};

// Applies passes rounds to file, each round's record feeding the next; an empty pattern makes
// every round a raw pass. restoredBytes stays the original file's size.
Case MakeCase(const std::string& name, const Bytes& file, int passes, std::int32_t blockSize,
              const Bytes& pattern) {
    Bytes record = file;
    for (int pass = 0; pass < passes; ++pass) {
        record = pattern.empty() ? RawPass(record, blockSize) : PatternPass(record, blockSize, pattern);
    }
    return {name, Stream(passes, blockSize, record), file.size()};
}

}  // namespace

int main() {
    // 32 << 20 is 33,554,432 bytes.
    constexpr std::size_t kFileSize = 32u << 20;
    // The 60-pass case starts from a sixteenth of kFileSize: 2,097,152 bytes.
    const Case cases[] = {
        MakeCase("raw blocks, 1 pass", RandomBytes(kFileSize, 1), 1, 2600, {}),
        MakeCase("text, 4-byte pattern", Text(TextLike(kFileSize, 7)), 1, 2600, Text("the ")),
        MakeCase("zeros, 2-byte pattern", Repeat(0, kFileSize), 1, 2600, Bytes{0, 0}),
        MakeCase("zeros, 32-byte pattern", Repeat(0, kFileSize), 1, 2600, Repeat(0, 32)),
        MakeCase("raw blocks, 60 passes", RandomBytes(kFileSize / 16, 1), 60, 2600, {}),
    };
    for (const Case& c : cases) {
        // Keeps the fastest of five rounds; any measured time replaces the huge start value.
        double best = 1e30;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const codec::StreamDecodeResult result = codec::DecodeStream(c.stream);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // A wrong status or length ends the program with exit code 1, so no speed is printed
            // for a stream that did not restore.
            if (result.status != codec::DecodeStatus::Ok || result.bytes.size() != c.restoredBytes) {
                std::fprintf(stderr, "%s: did not decode\n", c.name.c_str());
                return 1;
            }
            best = std::min(best, took.count());
        }
        // MB means 10^6 bytes: 33,554,432 bytes restored in 0.05 s prints as 671.1.
        std::printf("%-26s %8.1f MB restored/s  (stream %zu bytes, file %zu bytes)\n", c.name.c_str(),
                    static_cast<double>(c.restoredBytes) / best / 1e6, c.stream.size(), c.restoredBytes);
    }
    return 0;
}
