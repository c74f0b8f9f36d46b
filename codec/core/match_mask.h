#pragma once
// Finds where a byte value or a two-byte sequence occurs, sixteen positions
// at a time: the escape bytes of a Body for the decoder, the candidates of
// every pattern scan for the block encoder.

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

// Bit k is set when at[k] == value, for k = 0..15. Reads at[0 .. 15].
inline std::uint32_t ByteMatchMaskPortable(const std::uint8_t* at, std::uint8_t value) {
    std::uint32_t mask = 0;
    for (int k = 0; k < kMatchSpan; ++k) mask |= static_cast<std::uint32_t>(at[k] == value) << k;
    return mask;
}

inline std::uint32_t ByteMatchMask(const std::uint8_t* at, std::uint8_t value) {
#if defined(__SSE2__)
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(here, _mm_set1_epi8(static_cast<char>(value)))));
#else
    return ByteMatchMaskPortable(at, value);
#endif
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
