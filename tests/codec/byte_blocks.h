#pragma once
// Byte blocks the encoder tests feed in, beside the stream helpers.

#include <cstdint>
#include <random>
#include <vector>

#include "stream_builder.h"

namespace codec_test {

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
