#pragma once
// The search cascade of one block: which pattern lengths are tried in a pass,
// in which order, and which result pays. A stage is judged by the length of
// the pattern record it would give, 2 + S + n - (S - 1) x B for a pattern of
// S bytes counted B times; the first stage must beat the raw record (n + 1
// bytes), every later one must be no longer than the stage before it.
//
//   passes 1 to 3     4, 8, 16, 32 bytes
//   passes 4 to 13    4, 8, 16
//   pass 14           4, 16
//   passes 15 on      2 (the pair search) alone
//
// Each stage after the first runs only when the one just before it was
// accepted; a rejected stage keeps the pattern accepted before it.

#include <cstdint>
#include <span>

#include "codec/core/block_workspace.h"

namespace codec {

// Last pass with each stage; the pair stage runs from kFirstPairPass on, alone.
constexpr int kLastEightBytePass = 13;
constexpr int kLastSixteenBytePass = 14;
constexpr int kLastThirtyTwoBytePass = 3;
constexpr int kFirstPairPass = 15;

// Length in bytes of a pattern record for a pattern of patternLength bytes
// replaced count times in a block of blockSize bytes.
constexpr std::int32_t PatternRecordCost(std::int32_t blockSize, int patternLength,
                                         std::int32_t count) {
    return 2 + patternLength + blockSize - (patternLength - 1) * count;
}

// Returns L (0 when the block stays raw, else 2, 4, 8, 16 or 32) and leaves
// the accepted pattern in workspace.pattern[0 .. L) and the length of its
// record in workspace.patternRecordLength. passNumber is 1-based. seen, when
// given, gets the entry of every byte of the block set by the 4-byte search,
// which reads them all anyway.
// REQUIRES: the block has an escape byte; block.size() <= kBlockSizeLarge;
// no seen from kFirstPairPass on.
int RunSearchCascade(std::span<const std::uint8_t> block, int passNumber, BlockWorkspace& workspace,
                     ByteSeenTable* seen = nullptr);

}  // namespace codec
