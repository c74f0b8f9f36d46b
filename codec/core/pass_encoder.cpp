#include "codec/core/pass_encoder.h"

#include <cassert>
#include <cstring>

#include "codec/core/block_encoder.h"
#include "codec/core/escape_byte.h"
#include "codec/core/little_endian.h"
#include "codec/core/search_cascade.h"

namespace codec {

std::int32_t EncodeFullBlock(std::span<const std::uint8_t> block, int passNumber,
                             BlockWorkspace& workspace, std::span<std::uint8_t> output,
                             std::int32_t f) {
    const int escapeByte = PickEscapeByte(block, workspace.byteSeen);
    const int patternLength =
        escapeByte == kNoEscapeByte ? 0 : RunSearchCascade(block, passNumber, workspace);
    const std::int32_t end =
        EncodeBlock(block, patternLength, workspace.pattern, escapeByte, output, f);
    // An accepted pattern never makes the record longer than the raw one.
    assert(end - f <= static_cast<std::int32_t>(block.size()) + 1);
    return end;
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
    const std::int32_t tail = dataLength - blocks * blockSize;
    if (tail > 0) {
        std::memcpy(output.data() + f, input.data() + static_cast<std::size_t>(blocks) * n,
                    static_cast<std::size_t>(tail));
        f += tail;
    }
    return f;
}

}  // namespace codec
