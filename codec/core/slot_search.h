#pragma once
// The 4-, 8-, 16- and 32-byte search: for each L-byte window of a block, how
// often its bytes occur without overlap, counted in a slot table indexed by
// the window's byte sum. A slot counts only the first pattern that lands in
// it; a later window with the same sum but other bytes is not counted.

#include <array>
#include <cstdint>
#include <span>

#include "codec/core/escape_byte.h"
#include "codec/core/stream_format.h"

namespace codec {

// What one length L needs: a slot for every possible byte sum of an L-byte
// window (0 .. 255 x L), and room for one block's window sums.
//
// A slot belongs to the first window of the block with its sum, so a run
// first finds, for every sum, that window, and then the later windows that
// hold the same bytes: only those can count. The count and last counted
// start of a slot are kept in one key, tagged with a run number, so that
// keys of earlier runs read as free and the table needs no clearing:
//
//   key = run << 22 | count << 12 | (4095 - last counted start, 1-based)
//
// The larger key of one run is the better slot: more occurrences or, at
// equal counts, the one that reached its count first.
template <int L>
struct PatternSlotTable {
    static_assert(L == 4 || L == 8 || L == 16 || L == 32);
    static constexpr int kLength = L;
    static constexpr int kSlotCount = 255 * L + 1;
    static constexpr std::uint32_t kLastRun = 1023;

    std::array<std::uint16_t, kSlotCount> firstWindow;  // 0-based start, by sum
    // By sum; set by the first run, which starts the run numbers over.
    std::array<std::uint32_t, kSlotCount> keys;
    std::uint32_t run = kLastRun;                       // number of the last run, 1 .. kLastRun
    int windows = 0;  // windows of the last run: 0 before the first run

    // Window sums of the block, 0-based start, and the ones before them by
    // halves; the windows that repeat their sum's first window.
    std::array<std::uint16_t, kBlockSizeLarge> sums;
    std::array<std::uint16_t, kBlockSizeLarge> halfSums;
    std::array<std::uint64_t, (kBlockSizeLarge + 63) / 64> repeats;

    // The count of the slot for sum after the last run.
    std::uint16_t CountOf(int sum) const;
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
// best position lies in 1 .. n - L + 1. halfSums, when given, holds the sums
// of the block's windows of L / 2 bytes, which make the sums of its windows
// of L bytes. seen, when given, gets the entry of every byte of the block
// set, for the block's escape byte: one pass over the block instead of two.
// REQUIRES: block.size() <= kBlockSizeLarge.
template <int L>
SlotSearchResult FindRepeatedPatternOf(std::span<const std::uint8_t> block,
                                       PatternSlotTable<L>& table,
                                       const std::uint16_t* halfSums = nullptr,
                                       ByteSeenTable* seen = nullptr);

// Runs the member for length (4, 8, 16 or 32) with its table from tables.
// halfLengthRan tells that the last search of length / 2 was of this block.
SlotSearchResult FindRepeatedPattern(int length, std::span<const std::uint8_t> block,
                                     PatternSlotTables& tables, bool halfLengthRan = false,
                                     ByteSeenTable* seen = nullptr);

}  // namespace codec
