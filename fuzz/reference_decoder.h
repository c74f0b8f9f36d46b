/*
 * Rebuilds a stream's original bytes by checking the nine-byte header, then running
 * ReferenceDecodePass once per pass, with each pass's output becoming the next pass's record. A
 * record is a little-endian int32 DataLength, then whole blocks, then a raw tail; any failure
 * yields nullopt.
 */
#pragma once
// A plain decoder for cross-checking the fast one: it walks every Body byte
// by byte, as the format reads, with a bounds check on every access.
// Returns nothing for a stream it cannot decode.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "tests/codec/stream_builder.h"

namespace fuzz {

using codec_test::Bytes;
using codec_test::kSignatureBytes;

// The little-endian int32 that starts at bytes.
inline std::int32_t Int32At(const std::uint8_t* bytes) {
    const auto at = [bytes](int i) { return static_cast<std::uint32_t>(bytes[i]); };
    // Each byte is widened to uint32 first so the shift by 24 cannot overflow a signed int; bytes
    // 01 00 00 80 give -2147483647.
    return static_cast<std::int32_t>(at(0) | at(1) << 8 | at(2) << 16 | at(3) << 24);
}

inline std::optional<Bytes> ReferenceDecodePass(const Bytes& record, std::int32_t blockSize) {
    std::size_t at = 0;
    const auto byteAt = [&record](std::size_t offset) -> std::optional<std::uint8_t> {
        if (offset >= record.size()) return std::nullopt;
        return record[offset];
    };
    if (record.size() < 4) return std::nullopt;
    const std::int32_t dataLength = Int32At(record.data());
    at = 4;
    // A negative length is refused, and a zero one gives an empty result before the block size is
    // looked at.
    if (dataLength < 0) return std::nullopt;
    if (dataLength == 0) return Bytes{};
    if (blockSize <= 0) return std::nullopt;

    Bytes decoded;
    // DataLength 250 with block size 100 gives two blocks here and a 50-byte raw tail below.
    const std::int64_t blocks = dataLength / blockSize;
    for (std::int64_t block = 0; block < blocks; ++block) {
        const auto marker = byteAt(at++);
        if (!marker) return std::nullopt;
        // Marker 0 means the block's bytes follow as they are.
        if (*marker == 0) {
            for (std::int32_t i = 0; i < blockSize; ++i) {
                const auto byte = byteAt(at++);
                if (!byte) return std::nullopt;
                decoded.push_back(*byte);
            }
            continue;
        }
        // Any other marker opens a pattern of at most 127 bytes, and each later byte equal to the
        // marker stands for that whole pattern.
        const auto patternLength = byteAt(at++);
        if (!patternLength || *patternLength > 127) return std::nullopt;
        Bytes pattern;
        for (int i = 0; i < *patternLength; ++i) {
            const auto byte = byteAt(at++);
            if (!byte) return std::nullopt;
            pattern.push_back(*byte);
        }
        std::int64_t count = 0;
        while (count < blockSize) {
            const auto byte = byteAt(at++);
            if (!byte) return std::nullopt;
            if (*byte == *marker) {
                decoded.insert(decoded.end(), pattern.begin(), pattern.end());
                count += *patternLength;
            } else {
                decoded.push_back(*byte);
                count += 1;
            }
        }
        // A pattern can carry count past the block's end: block size 5, count 4 and a 3-byte
        // pattern reach 7, so the stream is refused.
        if (count != blockSize) return std::nullopt;
    }
    const std::int64_t tail = dataLength - blocks * blockSize;
    for (std::int64_t i = 0; i < tail; ++i) {
        const auto byte = byteAt(at++);
        if (!byte) return std::nullopt;
        decoded.push_back(*byte);
    }
    return decoded;
}

inline std::optional<Bytes> ReferenceDecodeStream(std::span<const std::uint8_t> stream) {
    if (stream.size() < 9) return std::nullopt;
    if (!std::equal(kSignatureBytes.begin(), kSignatureBytes.end(), stream.begin())) return std::nullopt;
    const int passCount = stream[4];
    const std::int32_t blockSize = Int32At(stream.data() + 5);
    if (passCount == 0) return std::nullopt;
    Bytes record(stream.begin() + 9, stream.end());
    for (int pass = 0; pass < passCount; ++pass) {
        auto decoded = ReferenceDecodePass(record, blockSize);
        if (!decoded) return std::nullopt;
        record = std::move(*decoded);
    }
    return record;
}

}  // namespace fuzz
