#include "codec/core/pass_encoder.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "codec/core/block_encoder.h"
#include "codec/core/escape_byte.h"
#include "codec/core/little_endian.h"
#include "codec/core/pair_search.h"
#include "codec/core/search_cascade.h"

namespace codec {

namespace {

constexpr std::uint8_t kHighestByte = 0xFF;
// The escape byte's lookups may read the block this many times over before
// the 4-byte search notes its bytes instead.
constexpr std::size_t kLookupReadsPerByte = 4;

// The escape byte and L of a block.
std::pair<int, int> SearchBlock(std::span<const std::uint8_t> block, int passNumber,
                                BlockWorkspace& workspace) {
    // Without a 255 the block surely has an escape byte, so the searches run
    // anyway, and the escape byte can come from what they find instead of a
    // pass of its own: the pair search's table tells which bytes end a pair,
    // and the 4-byte search can note the bytes as it reads them. Before
    // that, looking up the smallest values costs less, when they are missing
    // or come early, as the escape bytes of the passes before mostly do.
    if (std::memchr(block.data(), kHighestByte, block.size()) == nullptr) {
        if (passNumber >= kFirstPairPass) {
            const int patternLength = RunSearchCascade(block, passNumber, workspace);
            return {EscapeByteFromPairs(workspace.pairCounts, block.front()), patternLength};
        }
        const int escapeByte = EscapeByteByLookups(block, kLookupReadsPerByte * block.size());
        if (escapeByte != kEscapeByteUnknown) {
            return {escapeByte, RunSearchCascade(block, passNumber, workspace)};
        }
        ClearByteSeen(workspace.byteSeen);
        const int patternLength = RunSearchCascade(block, passNumber, workspace, &workspace.byteSeen);
        return {EscapeByteFromSeen(workspace.byteSeen), patternLength};
    }
    const int escapeByte = PickEscapeByte(block, workspace.byteSeen);
    if (escapeByte == kNoEscapeByte) return {escapeByte, 0};
    return {escapeByte, RunSearchCascade(block, passNumber, workspace)};
}

}  // namespace

BlockPlan PlanBlock(std::span<const std::uint8_t> block, int passNumber, BlockWorkspace& workspace) {
    BlockPlan plan;
    const auto [escapeByte, patternLength] = SearchBlock(block, passNumber, workspace);
    if (patternLength == 0) {
        plan.recordLength = static_cast<std::int32_t>(block.size()) + 1;
        return plan;
    }
    plan.escapeByte = static_cast<std::uint8_t>(escapeByte);
    plan.patternLength = static_cast<std::uint8_t>(patternLength);
    plan.recordLength = workspace.patternRecordLength;
    plan.pattern = workspace.pattern;
    // An accepted pattern never makes the record longer than the raw one.
    assert(plan.recordLength <= static_cast<std::int32_t>(block.size()));
    return plan;
}

std::int32_t WritePlannedBlock(std::span<const std::uint8_t> block, const BlockPlan& plan,
                               std::span<std::uint8_t> output, std::int32_t f) {
    // The output ends with the record: the bytes after it may belong to a
    // record that another thread writes.
    const std::int32_t end = EncodeBlock(block, plan.patternLength, plan.pattern, plan.escapeByte,
                                         output.first(static_cast<std::size_t>(f + plan.recordLength)), f);
    // The encoder replaces exactly the occurrences the accepted search counted.
    assert(end - f == plan.recordLength);
    return end;
}

std::int32_t EncodeFullBlock(std::span<const std::uint8_t> block, int passNumber,
                             BlockWorkspace& workspace, std::span<std::uint8_t> output,
                             std::int32_t f) {
    return WritePlannedBlock(block, PlanBlock(block, passNumber, workspace), output, f);
}

std::int32_t WriteTail(std::span<const std::uint8_t> input, std::int32_t blockSize,
                       std::span<std::uint8_t> output, std::int32_t f) {
    const auto dataLength = static_cast<std::int32_t>(input.size());
    const std::int32_t blocks = dataLength / blockSize;
    const std::int32_t tail = dataLength - blocks * blockSize;
    if (tail > 0) {
        std::memcpy(output.data() + f, input.data() + static_cast<std::size_t>(blocks) * static_cast<std::size_t>(blockSize),
                    static_cast<std::size_t>(tail));
    }
    return f + tail;
}

std::int32_t EncodePass(std::span<const std::uint8_t> input, std::int32_t blockSize,
                        int passNumber, BlockWorkspace& workspace,
                        std::span<std::uint8_t> output) {
    assert(blockSize > 0);
    assert(static_cast<std::int64_t>(output.size()) >=
           PassOutputCapacity(static_cast<std::int64_t>(input.size()), blockSize));
    const auto dataLength = static_cast<std::int32_t>(input.size());
    StoreInt32(output.data(), dataLength);
    std::int32_t f = kDataLengthSize;

    const std::int32_t blocks = dataLength / blockSize;
    const auto n = static_cast<std::size_t>(blockSize);
    for (std::int32_t b = 0; b < blocks; ++b) {
        f = EncodeFullBlock(input.subspan(static_cast<std::size_t>(b) * n, n), passNumber,
                            workspace, output, f);
    }
    return WriteTail(input, blockSize, output, f);
}

}  // namespace codec
