#include "codec/core/slot_search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "codec/core/same_bytes.h"


namespace codec {

namespace {

constexpr std::uint32_t kRunShift = 22;
constexpr std::uint32_t kCountShift = 12;
constexpr std::uint32_t kCountMask = (1u << (kRunShift - kCountShift)) - 1;
constexpr std::uint32_t kStartMask = (1u << kCountShift) - 1;
constexpr int kRepeatBits = 64;

static_assert(kBlockSizeLarge / 4 <= kCountMask, "counts fit the key");
static_assert(kBlockSizeLarge < kStartMask, "starts fit the key");

// The key of a slot counted count times, last at 1-based start.
constexpr std::uint32_t Key(std::uint32_t runTag, std::uint32_t count, std::uint32_t start) {
    return runTag | count << kCountShift | (kStartMask - start);
}

constexpr std::uint32_t LastStart(std::uint32_t key) { return kStartMask - (key & kStartMask); }

// The sums of the windows that start at 0 .. windows - 1 into table.sums:
// 4-byte sums directly, longer ones as two sums of half the length, taken
// from halfSums when given.
template <int L>
void SumWindows(const std::uint8_t* bytes, int windows, PatternSlotTable<L>& table,
                const std::uint16_t* halfSums) {
    if (halfSums != nullptr) {
        std::uint16_t* sums = table.sums.data();
        for (int m = 0; m < windows; ++m) sums[m] = static_cast<std::uint16_t>(halfSums[m] + halfSums[m + L / 2]);
        return;
    }
    if constexpr (L == 4) {
        for (int m = 0; m < windows; ++m) {
            table.sums[static_cast<std::size_t>(m)] =
                static_cast<std::uint16_t>(bytes[m] + bytes[m + 1] + bytes[m + 2] + bytes[m + 3]);
        }
    } else {
        // Halves of halves, down to 4 bytes, in the two arrays by turns so
        // that the longest ends in sums.
        std::uint16_t* out = L == 16 ? table.sums.data() : table.halfSums.data();
        std::uint16_t* other = L == 16 ? table.halfSums.data() : table.sums.data();
        const int quarters = windows + L - 4;
        for (int m = 0; m < quarters; ++m) {
            out[m] = static_cast<std::uint16_t>(bytes[m] + bytes[m + 1] + bytes[m + 2] + bytes[m + 3]);
        }
        for (int width = 8; width <= L; width *= 2) {
            std::swap(out, other);
            const int count = windows + L - width;
            const int half = width / 2;
            for (int m = 0; m < count; ++m) out[m] = static_cast<std::uint16_t>(other[m] + other[m + half]);
        }
        assert(out == table.sums.data());
    }
}

// Four window sums read together, from sums[m] on: reads of single sums
// would take as many memory accesses as the table lookups they feed.
std::uint64_t FourSums(const std::uint16_t* sums, int m) {
    std::uint64_t four;
    std::memcpy(&four, sums + m, sizeof four);
    return four;
}

// Sum k, 0..3, of four read together.
std::uint32_t SumOf(std::uint64_t four, int k) {
    const int shift = std::endian::native == std::endian::little ? 16 * k : 16 * (3 - k);
    return static_cast<std::uint32_t>((four >> shift) & 0xFFFF);
}

// Leaves in firstWindow, for the sum of every window, the first window with
// that sum: the windows are visited from the last to the first.
void FindFirstWindows(const std::uint16_t* sums, int windows, std::uint16_t* firstWindow) {
    int m = windows - 4;
    for (; m >= 0; m -= 4) {
        const std::uint64_t four = FourSums(sums, m);
        for (int k = 3; k >= 0; --k) firstWindow[SumOf(four, k)] = static_cast<std::uint16_t>(m + k);
    }
    for (m += 3; m >= 0; --m) firstWindow[sums[m]] = static_cast<std::uint16_t>(m);
}

}  // namespace

template <int L>
std::uint16_t PatternSlotTable<L>::CountOf(int sum) const {
    const std::uint32_t key = keys[static_cast<std::size_t>(sum)];
    if (key >> kRunShift == run) return static_cast<std::uint16_t>((key >> kCountShift) & kCountMask);
    // Without a key of the last run, a slot that some window of that run
    // owns has been counted once.
    const int owner = firstWindow[static_cast<std::size_t>(sum)];
    return owner < windows && sums[static_cast<std::size_t>(owner)] == sum ? 1 : 0;
}

namespace {

// The search, which also sets the entry of every byte of the block in seen
// when kMarkBytes is true.
template <int L, bool kMarkBytes>
SlotSearchResult Search(std::span<const std::uint8_t> block, PatternSlotTable<L>& table,
                        const std::uint16_t* halfSums, ByteSeenTable* seen) {
    assert(block.size() <= static_cast<std::size_t>(kBlockSizeLarge));
    if (++table.run > PatternSlotTable<L>::kLastRun) {
        table.keys.fill(0);
        table.run = 1;
    }
    const std::uint32_t runTag = table.run << kRunShift;
    const auto n = static_cast<int>(block.size());
    table.windows = std::max(0, n - L + 1);
    const std::uint8_t* bytes = block.data();
    const int windows = table.windows;
    if constexpr (kMarkBytes) {
        // The loop over the windows below marks the first byte of each.
        for (int i = windows; i < n; ++i) (*seen)[bytes[i]] = 1;
    }
    if (n < L) return {};

    // 1. Every slot belongs to the first window with its sum.
    SumWindows(bytes, windows, table, halfSums);
    const std::uint16_t* sums = table.sums.data();
    std::uint16_t* firstWindow = table.firstWindow.data();
    FindFirstWindows(sums, windows, firstWindow);

    // 2. Only a later window with the owner's bytes can count. Marking them
    //    first leaves the counting loop free of a branch that goes either
    //    way at random.
    const auto repeats = [&](int m) {
        if constexpr (kMarkBytes) (*seen)[bytes[m]] = 1;
        const int owner = firstWindow[sums[m]];
        return static_cast<std::uint64_t>((owner != m) & SameBytes<L>(bytes + owner, bytes + m));
    };
    const int groups = (windows + kRepeatBits - 1) / kRepeatBits;
    // The longest windows take long enough to compare that unrolling buys
    // nothing there.
    const int wholeGroups = L < 32 ? windows / kRepeatBits : 0;
    for (int g = 0; g < wholeGroups; ++g) {
        // Eight marks at a time, each shifted by a fixed count.
        std::uint64_t marks = 0;
        for (int eighth = 0; eighth < kRepeatBits; eighth += 8) {
            const int m = g * kRepeatBits + eighth;
            std::uint64_t byte = 0;
#pragma GCC unroll 8
            for (int k = 0; k < 8; ++k) byte |= repeats(m + k) << k;
            marks |= byte << eighth;
        }
        table.repeats[static_cast<std::size_t>(g)] = marks;
    }
    for (int g = wholeGroups; g < groups; ++g) {
        std::uint64_t marks = 0;
        const int from = g * kRepeatBits;
        for (int m = from; m < std::min(windows, from + kRepeatBits); ++m) marks |= repeats(m) << (m - from);
        table.repeats[static_cast<std::size_t>(g)] = marks;
    }

    // 3. Count the repeats in block order. A slot's first window counts once
    //    by itself; a repeat counts when it starts after the end of the last
    //    counted one. The first window of the block is the first to reach a
    //    count of 1.
    //
    //    A slot with a key of an earlier run has only its first window so
    //    far, counted once. Its key would be that of the first window alone,
    //    which lies above every key of an earlier run and is what this run
    //    gives the slot until it counts a repeat, and lies below every key
    //    after that: the larger of the stored key and that one is the slot's.
    std::uint32_t* keys = table.keys.data();
    const std::uint32_t firstAlone = Key(runTag, 1, 1);  // less the start: any first window alone
    std::uint32_t best = firstAlone;
    for (int g = 0; g < groups; ++g) {
        for (std::uint64_t marks = table.repeats[static_cast<std::size_t>(g)]; marks != 0; marks &= marks - 1) {
            const auto m = static_cast<std::uint32_t>(g * kRepeatBits + std::countr_zero(marks));
            const std::uint32_t sum = sums[m];
            const std::uint32_t start = m + 1;
            std::uint32_t key = std::max(keys[sum], firstAlone - firstWindow[sum]);
            // Counted when start > last start + L - 1, that is, when the
            // key's low bits, kStartMask - last start, exceed the bound.
            const bool counted = (key & kStartMask) > kStartMask + (L - 1) - start;
            const std::uint32_t raised = (key & ~kStartMask) + (kStartMask + 1) + (kStartMask - start);
            key = counted ? raised : key;
            keys[sum] = key;
            best = std::max(best, key);
        }
    }
    return {static_cast<std::int32_t>((best >> kCountShift) & kCountMask),
            static_cast<std::int32_t>(LastStart(best))};
}

}  // namespace

template <int L>
SlotSearchResult FindRepeatedPatternOf(std::span<const std::uint8_t> block, PatternSlotTable<L>& table,
                                       const std::uint16_t* halfSums, ByteSeenTable* seen) {
    if (seen != nullptr) return Search<L, true>(block, table, halfSums, seen);
    return Search<L, false>(block, table, halfSums, nullptr);
}

template SlotSearchResult FindRepeatedPatternOf<4>(std::span<const std::uint8_t>, PatternSlotTable<4>&,
                                                   const std::uint16_t*, ByteSeenTable*);
template SlotSearchResult FindRepeatedPatternOf<8>(std::span<const std::uint8_t>, PatternSlotTable<8>&,
                                                   const std::uint16_t*, ByteSeenTable*);
template SlotSearchResult FindRepeatedPatternOf<16>(std::span<const std::uint8_t>, PatternSlotTable<16>&,
                                                   const std::uint16_t*, ByteSeenTable*);
template SlotSearchResult FindRepeatedPatternOf<32>(std::span<const std::uint8_t>, PatternSlotTable<32>&,
                                                   const std::uint16_t*, ByteSeenTable*);
template struct PatternSlotTable<4>;
template struct PatternSlotTable<8>;
template struct PatternSlotTable<16>;
template struct PatternSlotTable<32>;

SlotSearchResult FindRepeatedPattern(int length, std::span<const std::uint8_t> block,
                                     PatternSlotTables& tables, bool halfLengthRan, ByteSeenTable* seen) {
    const auto sumsOf = [halfLengthRan](const auto& table) {
        return halfLengthRan ? table.sums.data() : nullptr;
    };
    switch (length) {
        case 4: return FindRepeatedPatternOf(block, tables.length4, nullptr, seen);
        case 8: return FindRepeatedPatternOf(block, tables.length8, sumsOf(tables.length4), seen);
        case 16: return FindRepeatedPatternOf(block, tables.length16, sumsOf(tables.length8), seen);
        case 32: return FindRepeatedPatternOf(block, tables.length32, sumsOf(tables.length16), seen);
        default: assert(false && "pattern length must be 4, 8, 16 or 32"); return {};
    }
}

}  // namespace codec
