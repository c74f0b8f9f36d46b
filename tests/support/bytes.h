#pragma once
// Byte strings made by hand: joined, repeated, from text and back. Every
// repeat helper takes what to repeat first, then how many times.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qrvn_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// count bytes of one value.
inline Bytes Repeat(std::uint8_t value, std::size_t count) { return Bytes(count, value); }

// times copies of part, one after another.
inline Bytes Repeat(const Bytes& part, std::size_t times) {
    Bytes out;
    for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// count different byte values first, first + 1, ... (wrapping after 255):
// no two windows of up to 256 of them hold the same bytes, so they repeat
// nothing. Distinct(256, 0) is every byte value once.
inline Bytes Distinct(std::size_t count, std::uint8_t first) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The same bytes in a std::string, for tests that hold files as text.
inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace qrvn_test
