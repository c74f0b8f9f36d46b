#pragma once
// One compression pass: the pass input cut into full blocks of n bytes, each
// written as a raw or pattern record, then the partial last block verbatim.
//
//   DataLength D (int32) | floor(D / n) block records | the last D mod n bytes

#include <array>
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

// What the escape byte and the search cascade settled for one full block:
// enough to write its record, and the record's length before it is written.
struct BlockPlan {
    std::array<std::uint8_t, kMaxPatternLength> pattern{};
    std::int32_t recordLength = 0;
    std::uint8_t escapeByte = 0;     // used when patternLength > 0
    std::uint8_t patternLength = 0;  // 0: the raw form
};

// Picks the block's escape byte and runs the search cascade for pass
// passNumber. Blocks are independent of one another; a block only needs a
// workspace of its own.
BlockPlan PlanBlock(std::span<const std::uint8_t> block, int passNumber, BlockWorkspace& workspace);

// Writes the planned record at output offset f and returns f + plan.recordLength.
// Writes nothing of output but the record.
// REQUIRES: output has room for the record from f.
std::int32_t WritePlannedBlock(std::span<const std::uint8_t> block, const BlockPlan& plan,
                               std::span<std::uint8_t> output, std::int32_t f);

// PlanBlock, then WritePlannedBlock: the record of one full block at output
// offset f; returns the offset just past it. The record takes at most
// block.size() + 1 bytes.
// REQUIRES: output has room for block.size() + 1 bytes from f.
std::int32_t EncodeFullBlock(std::span<const std::uint8_t> block, int passNumber,
                             BlockWorkspace& workspace, std::span<std::uint8_t> output,
                             std::int32_t f);

// Encodes the whole pass input, one block after another, and returns the
// length of the record written to output from offset 0.
// REQUIRES: blockSize > 0; input.size() fits the DataLength field; output has
// room for PassOutputCapacity(input.size(), blockSize) bytes.
std::int32_t EncodePass(std::span<const std::uint8_t> input, std::int32_t blockSize,
                        int passNumber, BlockWorkspace& workspace,
                        std::span<std::uint8_t> output);

// The Tail: the input bytes after the last full block, copied to output at f.
// Returns the end of the record.
std::int32_t WriteTail(std::span<const std::uint8_t> input, std::int32_t blockSize,
                       std::span<std::uint8_t> output, std::int32_t f);

}  // namespace codec
