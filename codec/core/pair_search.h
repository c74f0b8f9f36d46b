#pragma once
// The 2-byte search: the pair of adjacent bytes that occurs most often in a
// block, counting only occurrences that do not overlap.

#include <array>
#include <cstdint>
#include <span>

#include "codec/core/escape_byte.h"
#include "codec/core/stream_format.h"

namespace codec {

// One 16-bit entry per pair value (first byte + 256 x second byte): the base
// of the run that wrote it plus the pair's count in that run. Each run's base
// lies above every entry of the runs before it (the last base plus the last
// best count, and one), so entries left by earlier runs count as 0 and a run
// starts on a table that is 0 everywhere without clearing it; the table is
// cleared in full only when a run's counts might not fit above its base.
struct PairCountTable {
    static constexpr std::uint32_t kLargestEntry = 0xFFFF;

    // Set by the first run, which starts the bases over.
    std::array<std::uint16_t, 65536> entries;
    std::uint32_t base = 0;                      // of the last run
    std::uint32_t nextBase = kLargestEntry + 1;  // above every entry

    // How often the last run counted pair.
    std::uint16_t CountOf(std::uint16_t pair) const {
        return static_cast<std::uint16_t>(entries[pair] >= base ? entries[pair] - base : 0);
    }
};

struct PairSearchResult {
    std::int32_t bestCount = 0;   // B
    std::uint16_t bestPair = 0;   // V: low byte first in the block, high byte second

    bool operator==(const PairSearchResult&) const = default;
};

// After FindBestPair: the smallest value from 1 to 255 that is neither the
// second byte of a pair of the block nor firstByte, the block's first byte;
// kNoEscapeByte when there is none. That is the block's escape byte: every
// byte but the first is the second byte of the pair before it. It reads one
// row of the table for each value below the result, seldom all of the row.
int EscapeByteFromPairs(const PairCountTable& table, std::uint8_t firstByte);

// Counts every pair of adjacent bytes in the block; inside a run of one value
// the overlapping pairs are skipped, so a pair's count is the number of
// occurrences a greedy left-to-right scan replaces. Ties go to the pair that
// reached the count first.
// REQUIRES: block.size() <= kBlockSizeLarge.
PairSearchResult FindBestPair(std::span<const std::uint8_t> block, PairCountTable& table);

}  // namespace codec
