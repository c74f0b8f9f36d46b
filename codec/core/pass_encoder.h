#pragma once
// One compression pass: the pass input cut into full blocks of n bytes, each
// written as a raw or pattern record, then the partial last block verbatim.
//
//   DataLength D (int32) | floor(D / n) block records | the last D mod n bytes

#include <cstdint>
#include <span>

#include "codec/core/block_workspace.h"

namespace codec {

// Longest record a pass over inputLength bytes writes: the DataLength field
// and every full block raw (one marker byte more than the block).
constexpr std::int64_t MaxPassRecordSize(std::int64_t inputLength, std::int32_t blockSize) {
    return kDataLengthSize + inputLength + inputLength / blockSize;
}

// Room a pass output buffer needs: the longest record plus the slack that
// lets the encoder of the last block assume the room of an unpaid pattern
// record (see MaxBlockRecordSize). No record reaches into the slack.
constexpr std::int64_t kPassRecordSlack = 1 + kMaxPatternLength;
constexpr std::int64_t PassOutputCapacity(std::int64_t inputLength, std::int32_t blockSize) {
    return MaxPassRecordSize(inputLength, blockSize) + kPassRecordSlack;
}

// Writes the record of one full block at output offset f and returns the
// offset just past it: escape byte, search cascade for pass passNumber, then
// the encoder. Blocks are independent of one another; a block only needs a
// workspace of its own.
// REQUIRES: output has room for MaxBlockRecordSize(block.size(), kMaxPatternLength)
// bytes from f; the record itself takes at most block.size() + 1.
std::int32_t EncodeFullBlock(std::span<const std::uint8_t> block, int passNumber,
                             BlockWorkspace& workspace, std::span<std::uint8_t> output,
                             std::int32_t f);

// Encodes the whole pass input and returns the length of the record written
// to output from offset 0.
// REQUIRES: blockSize > 0; input.size() fits the DataLength field; output has
// room for PassOutputCapacity(input.size(), blockSize) bytes.
std::int32_t EncodePass(std::span<const std::uint8_t> input, std::int32_t blockSize,
                        int passNumber, BlockWorkspace& workspace,
                        std::span<std::uint8_t> output);

}  // namespace codec
