#pragma once
// The 4-, 8-, 16- and 32-byte search: for each L-byte window of a block, how
// often its bytes occur without overlap, counted in a slot table indexed by
// the window's byte sum. A slot counts only the first pattern that lands in
// it; a later window with the same sum but other bytes is not counted.

#include <array>
#include <cstdint>
#include <span>

#include "codec/stream_format.h"

namespace codec {

// One table per pattern length L: a slot for every possible byte sum of an
// L-byte window (0 .. 255 x L). A slot is free while its count is 0.
template <int L>
struct PatternSlotTable {
    static_assert(L == 4 || L == 8 || L == 16 || L == 32);
    static constexpr int kLength = L;
    static constexpr int kSlotCount = 255 * L + 1;

    struct Slot {
        std::array<std::uint8_t, L> pattern{};  // the owner's bytes, in block order
        std::int32_t lastStart = 0;             // start of the owner's last counted occurrence
        std::uint16_t count = 0;                // occurrences of the owner counted so far
    };

    std::array<Slot, kSlotCount> entries{};  // indexed by window sum
    // Slots owned after the last run; the next run frees just these.
    std::array<std::uint16_t, kBlockSizeLarge> touched{};
    std::int32_t touchedCount = 0;
};

// The four tables of one block workspace.
struct PatternSlotTables {
    PatternSlotTable<4> length4;
    PatternSlotTable<8> length8;
    PatternSlotTable<16> length16;
    PatternSlotTable<32> length32;
};

struct SlotSearchResult {
    std::int32_t bestCount = 0;
    // 1-based block offset of the counted occurrence that raised the best
    // count to its final value; the L bytes there are the winning pattern.
    std::int32_t bestPosition = 0;

    bool operator==(const SlotSearchResult&) const = default;
};

// One member per length. For n >= L the best count is at least 1 and the
// best position lies in 1 .. n - L + 1.
// REQUIRES: block.size() <= kBlockSizeLarge.
template <int L>
SlotSearchResult FindRepeatedPatternOf(std::span<const std::uint8_t> block,
                                       PatternSlotTable<L>& table);

// Runs the member for length (4, 8, 16 or 32) with its table from tables.
SlotSearchResult FindRepeatedPattern(int length, std::span<const std::uint8_t> block,
                                     PatternSlotTables& tables);

}  // namespace codec
