#pragma once
// Compares two stretches of a fixed length, 4, 8, 16 or 32 bytes, in as few
// operations as the length allows: the pattern lengths of the searches and
// of the block encoder.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codec {

// True when the N bytes at a and b are equal.
template <std::size_t N>
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(N == 4 || N == 8 || N == 16 || N == 32);
    if constexpr (N <= 8) {
        using Word = std::conditional_t<N == 4, std::uint32_t, std::uint64_t>;
        Word x;
        Word y;
        std::memcpy(&x, a, N);
        std::memcpy(&y, b, N);
        return x == y;
    } else {
#if defined(__SSE2__)
        // Sixteen bytes per compare.
        __m128i equal = _mm_set1_epi8(-1);
        for (std::size_t k = 0; k < N; k += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
            equal = _mm_and_si128(equal, _mm_cmpeq_epi8(x, y));
        }
        return _mm_movemask_epi8(equal) == 0xFFFF;
#else
        std::uint64_t differ = 0;
        for (std::size_t k = 0; k < N; k += 8) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a + k, 8);
            std::memcpy(&y, b + k, 8);
            differ |= x ^ y;
        }
        return differ == 0;
#endif
    }
}

}  // namespace codec
