#pragma once
// The pass loop of a compression run. Each pass encodes the whole output of
// the pass before (the input, for pass 1); the run ends after the first of:
//
//   1. a pass whose output is longer than its input, or shorter than a block
//      (that output is still the one kept);
//   2. the 60th low-gain pass (they need not follow one another);
//   3. the 255th pass.
//
// The progress bar gets LowGainProgress / 300 at the start of every pass and
// again at its end, unless rule 1 or 2 ended the run there.

#include <cstdint>
#include <functional>
#include <span>

#include "codec/core/pass_team.h"

namespace codec {

// Receives each value for the progress bar.
using ProgressSink = std::function<void(float)>;

// Runs pass passNumber (1-based) over the current data, dataLength bytes, and
// returns the length of its record, which becomes the current data.
using PassRunner = std::function<std::int32_t(int passNumber, std::int32_t dataLength)>;

struct PassLoopResult {
    int passCount = 0;        // PassCount of the stream
    std::int32_t size = 0;    // length of the last pass's record
    int lowGainCount = 0;     // LowGainCount at the end
    float lowGainProgress = 0.0f;
};

// REQUIRES: inputLength >= blockSize > 0; progress may be empty.
PassLoopResult RunPassLoop(std::int32_t inputLength, std::int32_t blockSize,
                           const PassRunner& runPass, const ProgressSink& progress);

// The record of the last pass, inside one of the two buffers given to
// RunCompression, and the header values that go with it.
struct CompressionOutcome {
    int passCount = 0;
    std::int32_t blockSize = 0;
    std::span<const std::uint8_t> record;
};

// Longest input a multi-pass run takes: every pass record must fit the
// signed 32-bit DataLength field.
constexpr std::int64_t kMaxPassInputLength = 2146658006;

// Room each of the two pass buffers needs for an input of inputLength bytes.
std::int64_t PassBufferSize(std::int64_t inputLength);

// Runs the passes over the inputLength bytes at the start of passInput, each
// pass on the team's threads. The two buffers take turns as the input and
// the output of a pass; each must hold PassBufferSize(inputLength) bytes.
// Progress is reported on the calling thread only, in the order and with the
// values of RunPassLoop, each one while the team works on the pass after it.
// REQUIRES: kMinPassInput <= inputLength <= kMaxPassInputLength.
CompressionOutcome RunCompression(std::span<std::uint8_t> passInput,
                                  std::span<std::uint8_t> passOutput, std::int32_t inputLength,
                                  PassTeam& team, const ProgressSink& progress);

}  // namespace codec
