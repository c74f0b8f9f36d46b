#pragma once
// Byte blocks the encoder tests feed in, beside the stream helpers.

#include <cstdint>
#include <random>
#include <vector>

#include "stream_builder.h"

namespace codec_test {

inline Bytes Repeat(const Bytes& part, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes Fill(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

// count different byte values first, first + 1, ...: no two windows of them
// hold the same bytes, so they repeat nothing.
inline Bytes Distinct(std::size_t count, std::uint8_t first) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

// Deterministic bytes drawn from alphabetSize values starting at first:
// the same on every platform (mt19937's output is fixed by the standard).
inline Bytes RandomBytes(std::size_t count, std::uint32_t seed, int alphabetSize = 256,
                         int first = 0) {
    std::mt19937 generator(seed);
    Bytes out(count);
    for (auto& byte : out) {
        byte = static_cast<std::uint8_t>(first + static_cast<int>(generator() % alphabetSize));
    }
    return out;
}

}  // namespace codec_test
