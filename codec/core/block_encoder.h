#pragma once
// Writes one block's record: the pattern form, where a greedy left-to-right
// scan replaces every non-overlapping occurrence of the pattern by the escape
// byte, or the raw form when no pattern was accepted.

#include <cstdint>
#include <span>

#include "codec/core/stream_format.h"

namespace codec {

// Longest record EncodeBlock can write for a block of blockSize bytes: a
// pattern record with no occurrence replaced. The search cascade accepts a
// pattern only when its record is at most blockSize bytes, so in a pass every
// record takes at most blockSize + 1 bytes (the raw form).
constexpr std::int32_t MaxBlockRecordSize(std::int32_t blockSize, int patternLength) {
    return 2 + patternLength + blockSize;
}

// Appends the block's record to output at offset f and returns the offset
// just past it. patternLength 0 gives the raw form; otherwise pattern holds
// the patternLength pattern bytes and escapeByte (1..255) occurs neither in
// the block nor in the pattern. Writes nothing before f or at or past the
// end of output; bytes between the record's end and there may be used on the
// way. A caller that needs the bytes after the record untouched passes
// output ending where the record ends.
// REQUIRES: block.size() <= kBlockSizeLarge; output has room for the record
// from f: at most MaxBlockRecordSize(block.size(), patternLength) bytes.
std::int32_t EncodeBlock(std::span<const std::uint8_t> block, int patternLength,
                         std::span<const std::uint8_t> pattern, int escapeByte,
                         std::span<std::uint8_t> output, std::int32_t f);

}  // namespace codec
