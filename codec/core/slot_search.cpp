#include "codec/core/slot_search.h"

#include <cassert>
#include <cstring>

namespace codec {

template <int L>
SlotSearchResult FindRepeatedPatternOf(std::span<const std::uint8_t> block,
                                       PatternSlotTable<L>& table) {
    assert(block.size() <= table.touched.size());
    // Free what the previous run owned: the table is then 0 everywhere.
    for (std::int32_t i = 0; i < table.touchedCount; ++i) table.entries[table.touched[i]] = {};
    table.touchedCount = 0;

    SlotSearchResult result;
    const auto n = static_cast<std::int32_t>(block.size());
    if (n < L) return result;
    const std::uint8_t* bytes = block.data();

    // Running byte sum of the window bytes[m - 1 .. m + L - 2] (1-based start m).
    int sum = 0;
    for (int i = 0; i < L; ++i) sum += bytes[i];
    const std::int32_t lastStart = n - L + 1;
    for (std::int32_t m = 1;; ++m) {
        const std::uint8_t* window = bytes + (m - 1);
        auto& slot = table.entries[static_cast<std::size_t>(sum)];
        bool counted = false;
        if (slot.count == 0) {
            // A free slot takes whatever window lands in it first.
            table.touched[static_cast<std::size_t>(table.touchedCount++)] =
                static_cast<std::uint16_t>(sum);
            counted = true;
        } else if (m > slot.lastStart + L - 1 &&
                   std::memcmp(slot.pattern.data(), window, L) == 0) {
            counted = true;
        }
        if (counted) {
            ++slot.count;
            std::memcpy(slot.pattern.data(), window, L);
            slot.lastStart = m;
            if (slot.count > result.bestCount) {
                result.bestCount = slot.count;
                result.bestPosition = m;
            }
        }
        if (m == lastStart) break;
        sum += window[L] - window[0];
    }
    return result;
}

template SlotSearchResult FindRepeatedPatternOf<4>(std::span<const std::uint8_t>,
                                                   PatternSlotTable<4>&);
template SlotSearchResult FindRepeatedPatternOf<8>(std::span<const std::uint8_t>,
                                                   PatternSlotTable<8>&);
template SlotSearchResult FindRepeatedPatternOf<16>(std::span<const std::uint8_t>,
                                                    PatternSlotTable<16>&);
template SlotSearchResult FindRepeatedPatternOf<32>(std::span<const std::uint8_t>,
                                                    PatternSlotTable<32>&);

SlotSearchResult FindRepeatedPattern(int length, std::span<const std::uint8_t> block,
                                     PatternSlotTables& tables) {
    switch (length) {
        case 4: return FindRepeatedPatternOf(block, tables.length4);
        case 8: return FindRepeatedPatternOf(block, tables.length8);
        case 16: return FindRepeatedPatternOf(block, tables.length16);
        case 32: return FindRepeatedPatternOf(block, tables.length32);
        default: assert(false && "pattern length must be 4, 8, 16 or 32"); return {};
    }
}

}  // namespace codec
