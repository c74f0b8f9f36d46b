#pragma once
// Multi-byte values of the codec stream are little-endian.

#include <cstdint>

namespace codec {

inline std::int32_t LoadInt32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) |
                                     static_cast<std::uint32_t>(bytes[1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace codec
