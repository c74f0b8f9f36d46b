#include "codec/core/escape_byte.h"

namespace codec {

int PickEscapeByte(std::span<const std::uint8_t> block, ByteSeenTable& seen) {
    seen.fill(0);
    for (const std::uint8_t byte : block) seen[byte] = 1;
    int escape = 1;
    while (seen[static_cast<std::size_t>(escape)] != 0) ++escape;
    return escape;
}

}  // namespace codec
