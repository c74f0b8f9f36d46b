#include "codec/core/escape_byte.h"

#include <algorithm>
#include <cstring>

#include "codec/core/little_endian.h"

namespace codec {

namespace {
constexpr std::size_t kWordBytes = 8;
// Bytes marked between two looks at whether every value has occurred.
constexpr std::size_t kStretchBytes = 512;
}  // namespace

void ClearByteSeen(ByteSeenTable& seen) { std::fill(seen.begin(), seen.end() - 1, std::uint8_t{0}); }

int EscapeByteFromSeen(const ByteSeenTable& seen) {
    // Entry 256 is always 0 and ends the search.
    const void* absent = std::memchr(seen.data() + 1, 0, seen.size() - 1);
    return static_cast<int>(static_cast<const std::uint8_t*>(absent) - seen.data());
}

int EscapeByteByLookups(std::span<const std::uint8_t> block, std::size_t readBudget) {
    // Nothing occurs in an empty block, whose data may be a null pointer,
    // which memchr must not get even for no bytes.
    if (block.empty()) return 1;
    const std::uint8_t* bytes = block.data();
    std::size_t read = 0;
    for (int value = 1; value < kNoEscapeByte; ++value) {
        const void* found = std::memchr(bytes, value, block.size());
        if (found == nullptr) return value;
        read += static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes) + 1;
        if (read > readBudget) return kEscapeByteUnknown;
    }
    return kNoEscapeByte;
}

int PickEscapeByte(std::span<const std::uint8_t> block, ByteSeenTable& seen) {
    ClearByteSeen(seen);
    const std::uint8_t* bytes = block.data();
    const std::size_t n = block.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight bytes per read: table writes whose addresses come straight
        // from single-byte reads keep the processor from reading ahead.
        const std::size_t end = std::min(n, i + kStretchBytes);
        for (; i + kWordBytes <= end; i += kWordBytes) {
            const std::uint64_t word = LoadLittle64(bytes + i);
#pragma GCC unroll 8
            for (std::size_t k = 0; k < kWordBytes; ++k) seen[(word >> (8 * k)) & 0xFF] = 1;
        }
        for (; i < end; ++i) seen[bytes[i]] = 1;
        // Once every value has occurred, the rest of the block changes
        // nothing: data that does not compress gets there well before its
        // end.
        if (i < n && EscapeByteFromSeen(seen) == kNoEscapeByte) return kNoEscapeByte;
    }
    return EscapeByteFromSeen(seen);
}

}  // namespace codec
