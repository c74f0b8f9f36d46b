#pragma once
// Small builders for the byte blocks the codec tests feed in.

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace codec_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Repeat(const Bytes& part, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes Fill(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// count different byte values first, first + 1, ...: no two windows of them
// hold the same bytes, so they repeat nothing.
inline Bytes Distinct(std::size_t count, std::uint8_t first) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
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
