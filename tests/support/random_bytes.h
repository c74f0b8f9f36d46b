#pragma once
// Bytes that look random but are the same on every platform and in every
// build: mt19937's output is fixed by the standard, and each byte takes one
// draw.

#include <cstdint>
#include <random>

#include "tests/support/bytes.h"

namespace qrvn_test {

// count bytes drawn from the alphabetSize values first, first + 1, ...
inline Bytes RandomBytes(std::size_t count, std::uint32_t seed, int alphabetSize = 256, int first = 0) {
    std::mt19937 generator(seed);
    Bytes out(count);
    for (auto& byte : out) {
        byte = static_cast<std::uint8_t>(first + static_cast<int>(generator() % alphabetSize));
    }
    return out;
}

}  // namespace qrvn_test
