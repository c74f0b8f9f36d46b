#pragma once
// Finds where a two-byte sequence starts, sixty-four positions at a time: the
// candidates of every pattern scan of the block encoder. Most stretches of
// that length hold a candidate or two at most, so a wide mask leaves the scan
// few branches that go either way.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codec {

constexpr int kMatchSpan = 64;

// Reads 65 bytes, at[0 .. 64]: one past the 64 positions it tells of.
//
// Bit k is set when at[k] == first and at[k + 1] == second, for k = 0..63.
inline std::uint64_t PairMatchMaskPortable(const std::uint8_t* at, std::uint8_t first,
                                           std::uint8_t second) {
    std::uint64_t mask = 0;
    for (int k = 0; k < kMatchSpan; ++k) {
        mask |= static_cast<std::uint64_t>(at[k] == first && at[k + 1] == second) << k;
    }
    return mask;
}

// Reads 65 bytes, at[0 .. 64], as PairMatchMaskPortable, and gives its mask.
inline std::uint64_t PairMatchMask(const std::uint8_t* at, std::uint8_t first, std::uint8_t second) {
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi8(static_cast<char>(first));
    const __m128i seconds = _mm_set1_epi8(static_cast<char>(second));
    std::uint64_t mask = 0;
    for (int k = 0; k < kMatchSpan; k += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k + 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(here, firsts), _mm_cmpeq_epi8(next, seconds));
        mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(both))) << k;
    }
    return mask;
#else
    return PairMatchMaskPortable(at, first, second);
#endif
}

}  // namespace codec
