#include "codec/core/pair_search.h"

#include <cassert>

namespace codec {

namespace {
std::uint16_t PairAt(const std::uint8_t* bytes, std::size_t index) {
    return static_cast<std::uint16_t>(bytes[index] | (bytes[index + 1] << 8));
}
}  // namespace

PairSearchResult FindBestPair(std::span<const std::uint8_t> block, PairCountTable& table) {
    assert(block.size() <= table.touched.size());
    for (std::int32_t i = 0; i < table.touchedCount; ++i) table.counts[table.touched[i]] = 0;
    table.touchedCount = 0;

    PairSearchResult result;
    const std::size_t n = block.size();
    const std::uint8_t* bytes = block.data();
    // j is the 0-based index of the pair's first byte.
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const std::uint16_t pair = PairAt(bytes, j);
        std::uint16_t& count = table.counts[pair];
        // Noted without a branch: the slot after the list is overwritten
        // again unless this pair is new.
        table.touched[static_cast<std::size_t>(table.touchedCount)] = pair;
        table.touchedCount += count == 0;
        ++count;
        if (count > result.bestCount) {
            result.bestCount = count;
            result.bestPair = pair;
        }
        // Three equal bytes: the pair starting at the middle one overlaps
        // this one and is not counted.
        if (j + 2 < n && PairAt(bytes, j + 1) == pair) ++j;
    }
    return result;
}

}  // namespace codec
