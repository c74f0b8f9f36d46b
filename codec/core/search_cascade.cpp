#include "codec/core/search_cascade.h"

#include <cassert>
#include <cstring>

namespace codec {

namespace {

constexpr int kPairLength = 2;
// A pair pays only from this count on; a slot-table pattern from 2 on.
constexpr std::int32_t kMinPairCount = 3;
constexpr std::int32_t kMinSlotCount = 2;

struct CascadeState {
    std::int32_t bestCost;  // G: cost of the last accepted stage, n before any
    int patternLength = 0;  // L
    int lastLength = 0;     // of the last stage run
};

// One slot-table stage; true when accepted.
bool RunSlotStage(int length, std::span<const std::uint8_t> block, BlockWorkspace& workspace,
                  CascadeState& state, ByteSeenTable* seen = nullptr) {
    // The stage before, when it was of half this length, leaves the sums that
    // this one builds on.
    const bool halfLengthRan = state.lastLength * 2 == length;
    state.lastLength = length;
    const SlotSearchResult found =
        FindRepeatedPattern(length, block, workspace.slotTables, halfLengthRan, seen);
    if (found.bestCount < kMinSlotCount) return false;
    const auto n = static_cast<std::int32_t>(block.size());
    const std::int32_t cost = PatternRecordCost(n, length, found.bestCount);
    // An equal cost is accepted: the later, longer pattern wins.
    if (cost > state.bestCost) return false;
    state.bestCost = cost;
    state.patternLength = length;
    std::memcpy(workspace.pattern.data(), block.data() + (found.bestPosition - 1),
                static_cast<std::size_t>(length));
    return true;
}

void RunPairStage(std::span<const std::uint8_t> block, BlockWorkspace& workspace, CascadeState& state) {
    const PairSearchResult found = FindBestPair(block, workspace.pairCounts);
    if (found.bestCount < kMinPairCount) return;
    const auto n = static_cast<std::int32_t>(block.size());
    const std::int32_t cost = PatternRecordCost(n, kPairLength, found.bestCount);
    if (cost > state.bestCost) return;
    state.bestCost = cost;
    state.patternLength = kPairLength;
    workspace.pattern[0] = static_cast<std::uint8_t>(found.bestPair & 0xFF);
    workspace.pattern[1] = static_cast<std::uint8_t>(found.bestPair >> 8);
}

}  // namespace

int RunSearchCascade(std::span<const std::uint8_t> block, int passNumber, BlockWorkspace& workspace,
                     ByteSeenTable* seen) {
    CascadeState state{static_cast<std::int32_t>(block.size())};
    if (passNumber >= kFirstPairPass) {
        assert(seen == nullptr);
        RunPairStage(block, workspace, state);
        workspace.patternRecordLength = state.bestCost;
        return state.patternLength;
    }
    bool accepted = RunSlotStage(4, block, workspace, state, seen);
    if (accepted && passNumber <= kLastEightBytePass) {
        accepted = RunSlotStage(8, block, workspace, state);
    }
    if (accepted && passNumber <= kLastSixteenBytePass) {
        accepted = RunSlotStage(16, block, workspace, state);
    }
    if (accepted && passNumber <= kLastThirtyTwoBytePass) {
        RunSlotStage(32, block, workspace, state);
    }
    workspace.patternRecordLength = state.bestCost;
    return state.patternLength;
}

}  // namespace codec
