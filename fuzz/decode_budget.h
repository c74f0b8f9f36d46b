#pragma once
// Keeps fuzz runs within their memory limit. Each pass may decode to 127
// times its record, so a few nested passes can honestly restore gigabytes:
// a real outcome, but not one a fuzzer with a memory limit can take.

#include <cstdint>
#include <memory>
#include <span>

#include "codec/core/pass_decoder.h"
#include "codec/core/stream_decoder.h"

namespace fuzz {

constexpr std::size_t kDecodeBudget = 64u << 20;

// Undoes the stream's passes one by one, each into a buffer of exactly its
// DataLength so that a write past it is caught, and tells whether no pass
// needs more than the budget. Stops early, with true, at a pass that fails.
inline bool DecodesWithinBudget(std::span<const std::uint8_t> stream) {
    if (stream.size() < static_cast<std::size_t>(codec::kHeaderSize)) return true;
    const codec::CodecHeader header = codec::ReadCodecHeader(stream);
    std::unique_ptr<std::uint8_t[]> record;
    std::span<const std::uint8_t> input = stream.subspan(codec::kHeaderSize);
    for (int pass = 0; pass < header.passCount; ++pass) {
        const codec::DataLengthCheck check = codec::CheckDataLength(input, header.blockSize);
        if (check.status != codec::DecodeStatus::Ok) return true;
        const auto length = static_cast<std::size_t>(check.dataLength);
        if (length > kDecodeBudget) return false;
        std::unique_ptr<std::uint8_t[]> decoded(new std::uint8_t[length]);
        if (codec::DecodePass(input, header.blockSize, {decoded.get(), length}) != codec::DecodeStatus::Ok) {
            return true;
        }
        record = std::move(decoded);
        input = {record.get(), length};
    }
    return true;
}

}  // namespace fuzz
