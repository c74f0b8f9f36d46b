#include "codec/core/pair_search.h"

#include <algorithm>
#include <cassert>

#include "codec/core/little_endian.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codec {

namespace {

constexpr std::size_t kWordBytes = 8;
constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// True when one of the eight bytes of word is 0.
bool HasZeroByte(std::uint64_t word) { return ((word - kLowBits) & ~word & kHighBits) != 0; }

// The running state of one search. Its one branch that depends on the data
// is taken when the best count rises, which it does one step at a time: as
// many times as the block's best count, a few dozen in a block of 2600.
// That costs less than keeping the best up to date without a branch.
class PairCounter {
public:
    PairCounter(PairCountTable& table, std::uint32_t base) : entries_(table.entries.data()), base_(base), best_(base) {}

    // Counts the pair at a position that cannot be the second pair of a run
    // of one value: its pair differs from the one before.
    void Count(std::uint32_t pair, std::size_t position) { Add(pair, 1, position); }

    // Visits a position that may lie inside a run of one value. There the
    // pair that starts on the byte after a counted pair of the run overlaps
    // it and is skipped: a position is skipped exactly when the one before
    // was counted and holds the same pair.
    void Visit(std::uint32_t pair, std::size_t position) {
        const std::uint32_t skipped = previousCounted_ & static_cast<std::uint32_t>(pair == previousPair_);
        previousCounted_ = skipped ^ 1u;
        previousPair_ = pair;
        Add(pair, previousCounted_, position);
    }

    // After a stretch of Count calls, the last of them for pair.
    void CountedLast(std::uint32_t pair) {
        previousPair_ = pair;
        previousCounted_ = 1;
    }

    // The best pair is the one at the position where the best count was
    // reached: the search keeps that position, which it has at hand anyway.
    PairSearchResult Result(const std::uint8_t* bytes) const {
        return {static_cast<std::int32_t>(best_ - base_), LoadLittle16(bytes + bestPosition_)};
    }

private:
    void Add(std::uint32_t pair, std::uint32_t counted, std::size_t position) {
        // An entry of an earlier run is below base_ and counts as 0.
        const std::uint32_t entry = std::max<std::uint32_t>(entries_[pair], base_) + counted;
        entries_[pair] = static_cast<std::uint16_t>(entry);
        // Strictly greater: of two pairs with equal counts, the first to get
        // there stays the best.
        if (__builtin_expect(entry > best_, 0)) {
            best_ = entry;
            bestPosition_ = position;
        }
    }

    std::uint16_t* entries_;
    std::uint32_t base_;
    std::uint32_t best_;
    std::size_t bestPosition_ = 0;
    std::uint32_t previousPair_ = 1u << 16;  // no pair
    std::uint32_t previousCounted_ = 0;
};

// Entries of one row of the table, the pairs with one second byte, looked at
// together before the search may stop.
constexpr std::size_t kRowStretch = 64;
constexpr std::size_t kRowLength = 256;

// True when some pair of the last run ends with the row's byte: one of its
// entries is not below base.
bool RowHasPair(const std::uint16_t* row, std::uint32_t base) {
#if defined(__SSE2__)
    // An entry less base - 1, saturated at 0, is 0 exactly when the entry is
    // below base: a test that needs no comparison of unsigned lanes.
    const __m128i belowBase = _mm_set1_epi16(static_cast<short>(base - 1));
    for (std::size_t from = 0; from < kRowLength; from += kRowStretch) {
        __m128i above = _mm_setzero_si128();
        for (std::size_t k = 0; k < kRowStretch; k += 8) {
            const __m128i entries = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + k));
            above = _mm_or_si128(above, _mm_subs_epu16(entries, belowBase));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) return true;
    }
    return false;
#else
    for (std::size_t from = 0; from < kRowLength; from += kRowStretch) {
        std::uint16_t top = 0;
        for (std::size_t k = 0; k < kRowStretch; ++k) top = std::max(top, row[from + k]);
        if (top >= base) return true;
    }
    return false;
#endif
}

}  // namespace

int EscapeByteFromPairs(const PairCountTable& table, std::uint8_t firstByte) {
    const std::uint32_t base = table.base;
    for (int value = 1; value < kNoEscapeByte; ++value) {
        if (value == firstByte) continue;
        if (!RowHasPair(table.entries.data() + static_cast<std::size_t>(value) * kRowLength, base)) return value;
    }
    return kNoEscapeByte;
}

PairSearchResult FindBestPair(std::span<const std::uint8_t> block, PairCountTable& table) {
    assert(block.size() <= kBlockSizeLarge);
    const std::size_t n = block.size();
    // No pair is counted more than n / 2 times.
    if (table.nextBase + n / 2 > PairCountTable::kLargestEntry) {
        table.entries.fill(0);
        table.nextBase = 1;
    }
    table.base = table.nextBase;
    table.nextBase = table.base + 1;
    if (n < 2) return {};
    const std::uint8_t* bytes = block.data();
    PairCounter counter(table, table.base);

    // Eight positions at a time, each pair read on its own: one load, where
    // cutting it from a word takes two operations. Runs of three equal bytes
    // are rare, so a group without any takes the plain count.
    counter.Visit(LoadLittle16(bytes), 0);
    std::size_t j = 1;
    for (; j + kWordBytes + 1 <= n; j += kWordBytes) {
        const std::uint64_t before = LoadLittle64(bytes + j - 1);
        const std::uint64_t firsts = LoadLittle64(bytes + j);
        const std::uint64_t seconds = LoadLittle64(bytes + j + 1);
        const auto pairAt = [&](std::uint32_t k) { return std::uint32_t{LoadLittle16(bytes + j + k)}; };
        // Byte k is 0 when bytes j - 1 + k .. j + 1 + k are equal, that is,
        // when the pair at j + k repeats the one before it.
        if (!HasZeroByte((before ^ firsts) | (firsts ^ seconds))) {
#pragma GCC unroll 8
            for (std::uint32_t k = 0; k < kWordBytes; ++k) counter.Count(pairAt(k), j + k);
            counter.CountedLast(pairAt(kWordBytes - 1));
        } else {
#pragma GCC unroll 8
            for (std::uint32_t k = 0; k < kWordBytes; ++k) counter.Visit(pairAt(k), j + k);
        }
    }
    for (; j + 1 < n; ++j) counter.Visit(LoadLittle16(bytes + j), j);
    const PairSearchResult found = counter.Result(bytes);
    table.nextBase = table.base + static_cast<std::uint32_t>(found.bestCount) + 1;
    return found;
}

}  // namespace codec
