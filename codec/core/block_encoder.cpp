#include "codec/core/block_encoder.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "codec/core/literal_copy.h"
#include "codec/core/pair_match.h"
#include "codec/core/same_bytes.h"

namespace codec {

namespace {

// True when the length bytes at a and b are equal; the pattern lengths the
// cascade picks get compares of fixed size.
bool SamePattern(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
    switch (length) {
        case 4: return SameBytes<4>(a, b);
        case 8: return SameBytes<8>(a, b);
        case 16: return SameBytes<16>(a, b);
        case 32: return SameBytes<32>(a, b);
        default: return std::memcmp(a, b, length) == 0;
    }
}

// Writes the Body at out, writing nothing at or past outEnd, and returns its
// length.
std::size_t BuildBody(std::span<const std::uint8_t> block, std::span<const std::uint8_t> pattern,
                      std::uint8_t escape, std::uint8_t* out, const std::uint8_t* outEnd) {
    const std::uint8_t* bytes = block.data();
    const std::size_t n = block.size();
    const std::size_t length = pattern.size();
    const std::uint8_t* blockEnd = bytes + n;
    std::size_t bodyLength = 0;
    std::size_t next = 0;  // first block byte not yet in the body

    // An occurrence at p, taken leftmost first: the literals before it, then
    // the escape byte. Occurrences that overlap a taken one or do not fit in
    // the block are passed over.
    const auto take = [&](std::size_t p) {
        if (p < next || p + length > n) return;
        if (length > 2 && !SamePattern(bytes + p, pattern.data(), length)) return;
        CopyLiterals(out + bodyLength, bytes + next, p - next, blockEnd, outEnd);
        bodyLength += p - next;
        out[bodyLength++] = escape;
        next = p + length;
    };
    // Candidates are the positions of the pattern's first two bytes, a match
    // span of positions per step. The two are held apart from the pattern:
    // the body's writes could otherwise change them, as far as the compiler
    // knows, and every step would read them again.
    const std::uint8_t first = pattern[0];
    const std::uint8_t second = pattern[1];
    const auto takeAll = [&](std::size_t from, std::uint64_t mask) {
        for (; mask != 0; mask &= mask - 1) take(from + static_cast<std::size_t>(std::countr_zero(mask)));
    };
    // A mask reads kSpan + 1 bytes: each one is taken where they all lie in
    // the block, which keeps no slack after its end.
    constexpr auto kSpan = static_cast<std::size_t>(kMatchSpan);
    std::size_t i = 0;
    for (; i + kSpan + 1 <= n; i += kSpan) takeAll(i, PairMatchMask(bytes + i, first, second));
    if (i + 1 < n && n >= kSpan + 1) {
        // The last span ends with the block; the positions before i in it
        // have been looked at.
        const std::size_t last = n - kSpan - 1;
        takeAll(i, PairMatchMask(bytes + last, first, second) >> (i - last));
    } else {
        for (; i + 1 < n; ++i) {
            if (bytes[i] == first && bytes[i + 1] == second) take(i);
        }
    }
    CopyLiterals(out + bodyLength, bytes + next, n - next, blockEnd, outEnd);
    return bodyLength + (n - next);
}

}  // namespace

std::int32_t EncodeBlock(std::span<const std::uint8_t> block, int patternLength,
                         std::span<const std::uint8_t> pattern, int escapeByte,
                         std::span<std::uint8_t> output, std::int32_t f) {
    assert(block.size() <= static_cast<std::size_t>(kBlockSizeLarge));
    const auto n = static_cast<std::int32_t>(block.size());
    std::uint8_t* out = output.data() + f;
    if (patternLength == 0) {
        assert(static_cast<std::size_t>(f) + 1 + block.size() <= output.size());
        out[0] = kRawMarker;
        std::memcpy(out + 1, block.data(), block.size());
        return f + 1 + n;
    }

    const auto length = static_cast<std::size_t>(patternLength);
    assert(length >= 2 && pattern.size() >= length && escapeByte >= 1 && escapeByte <= 255);
    out[0] = static_cast<std::uint8_t>(escapeByte);
    out[1] = static_cast<std::uint8_t>(patternLength);
    std::memcpy(out + 2, pattern.data(), length);
    // The body goes straight after the pattern.
    const std::size_t bodyLength = BuildBody(block, pattern.first(length),
                                             static_cast<std::uint8_t>(escapeByte), out + 2 + length,
                                             output.data() + output.size());
    const std::int32_t end = f + 2 + patternLength + static_cast<std::int32_t>(bodyLength);
    assert(static_cast<std::size_t>(end) <= output.size());
    return end;
}

}  // namespace codec
