#pragma once
// Finds where a two-byte sequence starts, sixteen positions at a time: the
// candidates of every pattern scan of the block encoder.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codec {

constexpr int kMatchSpan = 16;

// Bit k is set when at[k] == first and at[k + 1] == second, for k = 0..15.
// Reads at[0 .. 16].
inline std::uint32_t PairMatchMaskPortable(const std::uint8_t* at, std::uint8_t first,
                                           std::uint8_t second) {
    std::uint32_t mask = 0;
    for (int k = 0; k < kMatchSpan; ++k) {
        mask |= static_cast<std::uint32_t>(at[k] == first && at[k + 1] == second) << k;
    }
    return mask;
}

inline std::uint32_t PairMatchMask(const std::uint8_t* at, std::uint8_t first, std::uint8_t second) {
#if defined(__SSE2__)
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(static_cast<char>(first))),
                                       _mm_cmpeq_epi8(next, _mm_set1_epi8(static_cast<char>(second))));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(both));
#else
    return PairMatchMaskPortable(at, first, second);
#endif
}

}  // namespace codec
