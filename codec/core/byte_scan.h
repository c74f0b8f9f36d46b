#pragma once
// Finds the next occurrence of one byte value, sixteen bytes per step: the
// decoder's scan for the escape byte, whose occurrences come every few dozen
// bytes, where a call to the C library's scan costs more than the scan.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codec {

// Reads up to 15 bytes past at + count (sixteen per step), never at or past
// at + readable: a caller keeps no slack, it passes how far it may be read.
//
// The offset of the first byte equal to value in at[0 .. count), or count
// when there is none.
// REQUIRES: readable >= count.
inline std::size_t FindByte(const std::uint8_t* at, std::uint8_t value, std::size_t count,
                            std::size_t readable) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    std::size_t offset = 0;
    for (; offset < count && offset + 16 <= readable; offset += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
        const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        if (mask != 0) {
            const std::size_t found = offset + static_cast<std::size_t>(std::countr_zero(mask));
            return found < count ? found : count;
        }
    }
    for (; offset < count; ++offset) {
        if (at[offset] == value) return offset;
    }
    return count;
#else
    (void)readable;
    const void* found = count != 0 ? std::memchr(at, value, count) : nullptr;
    return found != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - at) : count;
#endif
}

}  // namespace codec
