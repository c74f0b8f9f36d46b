#pragma once
// The 2-byte search: the pair of adjacent bytes that occurs most often in a
// block, counting only occurrences that do not overlap.

#include <array>
#include <cstdint>
#include <span>

#include "codec/stream_format.h"

namespace codec {

// One 16-bit counter per pair value (first byte + 256 x second byte). The
// search clears what its previous run counted before it starts, so every run
// sees a table that is 0 everywhere; it never needs a full clear.
struct PairCountTable {
    std::array<std::uint16_t, 65536> counts{};
    std::array<std::uint16_t, kBlockSizeLarge> touched{};  // pair values counted by the last run
    std::int32_t touchedCount = 0;
};

struct PairSearchResult {
    std::int32_t bestCount = 0;   // B
    std::uint16_t bestPair = 0;   // V: low byte first in the block, high byte second

    bool operator==(const PairSearchResult&) const = default;
};

// Counts every pair of adjacent bytes in the block; inside a run of one value
// the overlapping pairs are skipped, so a pair's count is the number of
// occurrences a greedy left-to-right scan replaces. Ties go to the pair that
// reached the count first.
// REQUIRES: block.size() <= kBlockSizeLarge.
PairSearchResult FindBestPair(std::span<const std::uint8_t> block, PairCountTable& table);

}  // namespace codec
