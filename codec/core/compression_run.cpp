/*
 * Runs the compression passes. RunPassLoop decides after each pass whether to stop, and
 * RunCompression gives it a runner that encodes the current data from one buffer into the other
 * and then swaps the two. The last pass's record is returned as a view into whichever buffer holds
 * it.
 */
#include "codec/core/compression_run.h"

#include <cassert>
#include <limits>
#include <utility>

#include "codec/core/low_gain.h"
#include "codec/core/pass_encoder.h"

namespace codec {

// kMaxPassInputLength is exactly the longest input whose largest possible pass record still fits a
// signed 32-bit length; these two checks fail if one more byte would also fit, or if the limit
// itself does not.
static_assert(MaxPassRecordSize(kMaxPassInputLength, kBlockSizeLarge) <=
              std::numeric_limits<std::int32_t>::max());
static_assert(MaxPassRecordSize(kMaxPassInputLength + 1, kBlockSizeLarge) >
              std::numeric_limits<std::int32_t>::max());

PassLoopResult RunPassLoop(std::int32_t inputLength, std::int32_t blockSize,
                           const PassRunner& runPass, const ProgressSink& progress) {
    assert(blockSize > 0 && inputLength >= blockSize);
    const auto show = [&progress](float lowGainProgress) {
        if (progress) progress(LowGainProgressValue(lowGainProgress));
    };
    PassLoopResult run;
    run.size = inputLength;
    for (;;) {
        show(run.lowGainProgress);
        ++run.passCount;
        const std::int32_t old = run.size;
        const std::int32_t f = runPass(run.passCount, old);
        // The size moves on first: whichever rule stops the run, this pass's
        // record is the one kept.
        run.size = f;
        // With blockSize 2600, a pass that returns 2500 ends the run, and the stream keeps those
        // 2500 bytes as its record.
        if (f > old || f < blockSize) break;
        if (IsLowGainPass(old, f)) {
            ++run.lowGainCount;
            run.lowGainProgress = AddLowGainStep(run.lowGainProgress);
        }
        if (run.lowGainCount == kLowGainLimit) break;
        show(run.lowGainProgress);
        if (run.passCount == kMaxPassCount) break;
    }
    return run;
}

std::int64_t PassBufferSize(std::int64_t inputLength) {
    return PassOutputCapacity(inputLength, BlockSizeFor(inputLength));
}

CompressionOutcome RunCompression(std::span<std::uint8_t> passInput,
                                  std::span<std::uint8_t> passOutput, std::int32_t inputLength,
                                  BlockWorkspace& workspace, const ProgressSink& progress) {
    assert(inputLength >= kMinPassInput && inputLength <= kMaxPassInputLength);
    assert(static_cast<std::int64_t>(passInput.size()) >= PassBufferSize(inputLength));
    assert(static_cast<std::int64_t>(passOutput.size()) >= PassBufferSize(inputLength));
    const std::int32_t blockSize = BlockSizeFor(inputLength);
    // Each pass's record is the next pass's input: swap the buffers instead
    // of copying the record back.
    std::span<std::uint8_t> input = passInput;
    std::span<std::uint8_t> output = passOutput;
    const auto runPass = [&](int passNumber, std::int32_t dataLength) {
        const std::int32_t f = EncodePass(input.first(static_cast<std::size_t>(dataLength)),
                                          blockSize, passNumber, workspace, output);
        // After the swap, input names the buffer just written, so the next pass reads this pass's
        // record as its data.
        std::swap(input, output);
        return f;
    };
    const PassLoopResult run = RunPassLoop(inputLength, blockSize, runPass, progress);
    // Because every pass ends with a swap, the last record lies in input rather than output.
    return {run.passCount, blockSize, input.first(static_cast<std::size_t>(run.size))};
}

}  // namespace codec
