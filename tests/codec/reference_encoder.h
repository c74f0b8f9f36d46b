#pragma once
// The encoder written the plain way: every rule step by step, 1-based
// offsets, fresh tables for every search, one block at a time, no
// shortcuts. The codec's fast, threaded encoder must write exactly the bytes
// this one writes, for every input, pass and block size.

#include <cstdint>
#include <map>
#include <vector>

#include "codec/core/low_gain.h"
#include "codec/core/pair_search.h"
#include "codec/core/slot_search.h"
#include "codec/core/stream_format.h"
#include "stream_builder.h"

namespace codec_test {

namespace reference {

inline std::uint32_t WordAt(const Bytes& block, int offset) {  // offset 1-based
    const auto at = [&block](int i) { return static_cast<std::uint32_t>(block[static_cast<std::size_t>(i - 1)]); };
    return at(offset) | at(offset + 1) << 8 | at(offset + 2) << 16 | at(offset + 3) << 24;
}

inline std::uint16_t PairAt(const Bytes& block, int j) {  // j 1-based
    return static_cast<std::uint16_t>(block[static_cast<std::size_t>(j - 1)] |
                                      block[static_cast<std::size_t>(j)] << 8);
}

}  // namespace reference

// The slot-table search: the window sum formed afresh, 32-bit words, a full
// table cleared for every run.
inline codec::SlotSearchResult ReferenceSlotSearch(int length, const Bytes& block) {
    const int n = static_cast<int>(block.size());
    const int slots = 255 * length + 1;
    const int words = length / 4;
    std::vector<std::uint32_t> pattern(static_cast<std::size_t>(slots * words), 0);
    std::vector<std::int32_t> lastStart(static_cast<std::size_t>(slots), 0);
    std::vector<std::uint16_t> count(static_cast<std::size_t>(slots), 0);
    codec::SlotSearchResult result;
    for (int m = 1; m <= n - length + 1; ++m) {
        int s = 0;
        for (int i = 0; i < length; ++i) s += block[static_cast<std::size_t>(m - 1 + i)];
        std::uint32_t* slotWords = &pattern[static_cast<std::size_t>(s * words)];
        bool match = m > lastStart[static_cast<std::size_t>(s)] + length - 1;
        bool wordsZero = true;
        for (int k = 0; k < words; ++k) {
            if (slotWords[k] != reference::WordAt(block, m + 4 * k)) match = false;
            if (slotWords[k] != 0) wordsZero = false;
        }
        const bool free = wordsZero && count[static_cast<std::size_t>(s)] == 0;
        if (!match && !free) continue;
        ++count[static_cast<std::size_t>(s)];
        for (int k = 0; k < words; ++k) slotWords[k] = reference::WordAt(block, m + 4 * k);
        lastStart[static_cast<std::size_t>(s)] = m;
        if (count[static_cast<std::size_t>(s)] > result.bestCount) {
            result.bestCount = count[static_cast<std::size_t>(s)];
            result.bestPosition = m;
        }
    }
    return result;
}

// The pair search, with counts made afresh for every run. They are kept
// for the pairs the block holds alone: a table of all 65,536 pairs made a
// block of one byte cost as much as a long one, and a pass at block size 1
// took seconds.
inline codec::PairSearchResult ReferencePairSearch(const Bytes& block) {
    const int n = static_cast<int>(block.size());
    std::map<std::uint16_t, std::uint16_t> counts;  // a pair not held counts 0
    codec::PairSearchResult result;
    int j = 1;
    while (j <= n - 1) {
        const std::uint16_t v = reference::PairAt(block, j);
        ++counts[v];
        if (counts[v] > result.bestCount) {
            result.bestCount = counts[v];
            result.bestPair = v;
        }
        if (j <= n - 2 && reference::PairAt(block, j + 1) == v) ++j;
        ++j;
    }
    return result;
}

inline int ReferenceEscapeByte(const Bytes& block) {
    std::vector<std::uint8_t> seen(257, 0);
    for (const std::uint8_t byte : block) seen[byte] = 1;
    int e = 1;
    while (seen[static_cast<std::size_t>(e)] != 0) ++e;
    return e;
}

// The record of one full block in pass passNumber.
inline Bytes ReferenceBlockRecord(const Bytes& block, int passNumber) {
    const int n = static_cast<int>(block.size());
    const int e = ReferenceEscapeByte(block);
    int bestCost = n;
    int length = 0;
    Bytes pattern;
    bool accepted = false;
    const auto stage = [&](int s) {
        int count = 0;
        Bytes candidate;
        if (s == 2) {
            const codec::PairSearchResult found = ReferencePairSearch(block);
            count = found.bestCount;
            candidate = {static_cast<std::uint8_t>(found.bestPair & 0xFF),
                         static_cast<std::uint8_t>(found.bestPair >> 8)};
            if (count <= 2) return false;
        } else {
            const codec::SlotSearchResult found = ReferenceSlotSearch(s, block);
            count = found.bestCount;
            if (count <= 1) return false;
            candidate.assign(block.begin() + (found.bestPosition - 1),
                             block.begin() + (found.bestPosition - 1 + s));
        }
        const int cost = 2 + s + n - (s - 1) * count;
        if (cost > bestCost) return false;
        bestCost = cost;
        length = s;
        pattern = candidate;
        return true;
    };
    if (e < 256) {
        if (passNumber >= 15) {
            stage(2);
        } else {
            accepted = stage(4);
            if (accepted && passNumber <= 13) accepted = stage(8);
            if (accepted && passNumber <= 14) accepted = stage(16);
            if (accepted && passNumber <= 3) stage(32);
        }
    }
    if (length == 0) return Concat({Bytes{0x00}, block});

    Bytes record{static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(length)};
    record.insert(record.end(), pattern.begin(), pattern.end());
    int i = 1;
    while (i <= n) {
        bool occurrence = i <= n - length + 1;
        for (int k = 0; occurrence && k < length; ++k) {
            occurrence = block[static_cast<std::size_t>(i - 1 + k)] == pattern[static_cast<std::size_t>(k)];
        }
        if (occurrence) {
            record.push_back(static_cast<std::uint8_t>(e));
            i += length;
        } else {
            record.push_back(block[static_cast<std::size_t>(i - 1)]);
            ++i;
        }
    }
    return record;
}

// The PassRecord of pass passNumber over input.
inline Bytes ReferencePassRecord(const Bytes& input, std::int32_t blockSize, int passNumber) {
    const auto d = static_cast<std::int32_t>(input.size());
    Bytes record = Int32(d);
    const std::int32_t blocks = d / blockSize;
    for (std::int32_t b = 0; b < blocks; ++b) {
        const auto from = input.begin() + static_cast<std::ptrdiff_t>(b) * blockSize;
        const Bytes block = ReferenceBlockRecord(Bytes(from, from + blockSize), passNumber);
        record.insert(record.end(), block.begin(), block.end());
    }
    record.insert(record.end(), input.begin() + static_cast<std::ptrdiff_t>(blocks) * blockSize,
                  input.end());
    return record;
}

// The whole codec stream: stored form for short inputs, else the passes with
// their stop rules.
inline Bytes ReferenceStream(const Bytes& input) {
    const auto u = static_cast<std::int32_t>(input.size());
    if (u < codec::kMinPassInput) {
        return Concat({Header(1, u), Int32(u), Bytes{0x00}, input});
    }
    const std::int32_t n = u <= 2599 ? 100 : 2600;
    Bytes data = input;
    int k = 0;
    int lowGain = 0;
    for (;;) {
        ++k;
        const auto old = static_cast<std::int32_t>(data.size());
        data = ReferencePassRecord(data, n, k);
        const auto f = static_cast<std::int32_t>(data.size());
        if (f > old || f < n) break;
        if (codec::IsLowGainPass(old, f)) ++lowGain;
        if (lowGain == 60 || k == 255) break;
    }
    return Stream(k, n, data);
}

}  // namespace codec_test
