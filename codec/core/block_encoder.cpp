#include "codec/core/block_encoder.h"

#include <cassert>
#include <cstring>

#include "codec/stream_format.h"

namespace codec {

std::int32_t EncodeBlock(std::span<const std::uint8_t> block, int patternLength,
                         std::span<const std::uint8_t> pattern, int escapeByte,
                         std::span<std::uint8_t> output, std::int32_t f) {
    const auto n = static_cast<std::int32_t>(block.size());
    std::uint8_t* out = output.data() + f;
    if (patternLength == 0) {
        assert(static_cast<std::size_t>(f) + 1 + block.size() <= output.size());
        out[0] = kRawMarker;
        std::memcpy(out + 1, block.data(), block.size());
        return f + 1 + n;
    }

    const auto length = static_cast<std::size_t>(patternLength);
    assert(pattern.size() >= length && escapeByte >= 1 && escapeByte <= 255);
    assert(f + MaxBlockRecordSize(n, patternLength) <= static_cast<std::int64_t>(output.size()));
    out[0] = static_cast<std::uint8_t>(escapeByte);
    out[1] = static_cast<std::uint8_t>(patternLength);
    std::memcpy(out + 2, pattern.data(), length);

    // The body goes straight after the pattern.
    std::uint8_t* body = out + 2 + length;
    std::int32_t bodyLength = 0;
    const std::uint8_t* bytes = block.data();
    const std::int32_t lastStart = n - patternLength;  // 0-based start of the last whole window
    // Most positions fail on the first two bytes.
    const std::uint8_t first = pattern[0];
    const std::uint8_t second = pattern[1];
    std::int32_t i = 0;
    while (i < n) {
        if (i <= lastStart && bytes[i] == first && bytes[i + 1] == second &&
            std::memcmp(bytes + i, pattern.data(), length) == 0) {
            body[bodyLength++] = static_cast<std::uint8_t>(escapeByte);
            i += patternLength;
        } else {
            body[bodyLength++] = bytes[i];
            ++i;
        }
    }
    return f + 2 + patternLength + bodyLength;
}

}  // namespace codec
