#pragma once
// Generated inputs of several kinds, the same on every platform, for tests
// that push whole inputs through the encoder.

#include <cstdint>
#include <random>

#include "stream_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/text_like.h"

namespace codec_test {

enum class Kind { Random, Runs, Pattern, TextLike, EveryValue, Mixed };

// Repeats of one patternLength-byte pattern, with a stray byte now and then.
inline Bytes PatternData(std::size_t size, int patternLength, std::uint32_t seed) {
    const Bytes pattern = RandomBytes(static_cast<std::size_t>(patternLength), seed);
    std::mt19937 generator(seed);
    Bytes out;
    while (out.size() < size) {
        out.insert(out.end(), pattern.begin(), pattern.end());
        if (generator() % 7 == 0) out.push_back(static_cast<std::uint8_t>(generator()));
    }
    out.resize(size);
    return out;
}

inline Bytes RunsData(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes out;
    while (out.size() < size) {
        // Two draws, one statement each: within one expression the compiler
        // picks their order, and the sanitizer build picked the other one.
        const std::uint32_t draw = generator();
        const std::size_t run = 1 + draw % (generator() % 4 == 0 ? 5000 : 40);
        out.insert(out.end(), run, static_cast<std::uint8_t>(generator() % 5));
    }
    out.resize(size);
    return out;
}

inline Bytes Generate(Kind kind, std::size_t size, std::uint32_t seed) {
    switch (kind) {
        case Kind::Random: return RandomBytes(size, seed);
        case Kind::Runs: return RunsData(size, seed);
        case Kind::Pattern: return PatternData(size, 2 << (seed % 5), seed);
        case Kind::TextLike: return Text(TextLike(size, seed));
        case Kind::EveryValue: return Distinct(size, static_cast<std::uint8_t>(seed));
        case Kind::Mixed: {
            Bytes out;
            std::uint32_t part = seed;
            while (out.size() < size) {
                const Bytes piece = Generate(static_cast<Kind>(part % 5), 1 + part * 7919 % 6000, part);
                out.insert(out.end(), piece.begin(), piece.end());
                ++part;
            }
            out.resize(size);
            return out;
        }
    }
    return {};
}

inline const char* NameOf(Kind kind) {
    static const char* const kNames[] = {"random", "runs", "pattern", "text", "every value", "mixed"};
    return kNames[static_cast<int>(kind)];
}

}  // namespace codec_test
