#pragma once
// The record that the codec's own pass encoder writes for one pass, on one
// thread or by a team of threads, for checks against the reference encoder.

#include <cstdint>
#include <span>

#include "codec/core/pass_encoder.h"
#include "codec/core/pass_team.h"
#include "stream_builder.h"

namespace codec_test {

// Room for the record of a pass over inputLength bytes.
inline Bytes RecordRoom(std::size_t inputLength, std::int32_t blockSize) {
    return Bytes(static_cast<std::size_t>(codec::PassOutputCapacity(static_cast<std::int64_t>(inputLength), blockSize)));
}

inline Bytes FastPassRecord(std::span<const std::uint8_t> input, std::int32_t blockSize, int passNumber,
                            codec::BlockWorkspace& workspace) {
    Bytes output = RecordRoom(input.size(), blockSize);
    output.resize(static_cast<std::size_t>(codec::EncodePass(input, blockSize, passNumber, workspace, output)));
    return output;
}

inline Bytes FastPassRecord(std::span<const std::uint8_t> input, std::int32_t blockSize, int passNumber,
                            codec::PassTeam& team) {
    Bytes output = RecordRoom(input.size(), blockSize);
    output.resize(static_cast<std::size_t>(team.EncodePass(input, blockSize, passNumber, output)));
    return output;
}

}  // namespace codec_test
