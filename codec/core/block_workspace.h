#pragma once
// Everything the per-block work of a compression pass writes besides its
// output: the search tables and the accepted pattern. Each workspace serves
// one block at a time, so blocks handled side by side each need their own.
// It is large (about 1 MB): allocate it on the heap, once per run.

#include <array>
#include <cstdint>

#include "codec/core/escape_byte.h"
#include "codec/core/pair_search.h"
#include "codec/core/slot_search.h"

namespace codec {

constexpr int kMaxPatternLength = 32;

struct BlockWorkspace {
    ByteSeenTable byteSeen{};
    PairCountTable pairCounts;
    PatternSlotTables slotTables;
    // The accepted pattern, its L bytes first, in block order.
    std::array<std::uint8_t, kMaxPatternLength> pattern{};
    // Length of the pattern record the cascade accepted for the block.
    std::int32_t patternRecordLength = 0;
};

}  // namespace codec
