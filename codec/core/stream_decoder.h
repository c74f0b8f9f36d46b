#pragma once
// Restores a file from a codec stream held in memory: reads the CodecHeader,
// then undoes the passes of the record one after another, outermost first.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "codec/core/decode_status.h"
#include "codec/stream_format.h"

namespace codec {

struct StreamDecodeResult {
    DecodeStatus status = DecodeStatus::Ok;
    std::vector<std::uint8_t> bytes;  // the restored file when status is Ok, else empty
};

// Called after each pass undone, with its number counted from 1.
using PassDoneCallback = std::function<void(int passNumber)>;

// The header at the start of stream; bytes past its end read as 0, as a
// file stream reads them.
CodecHeader ReadCodecHeader(std::span<const std::uint8_t> stream);

// Undoes passCount passes, the first on record, each later one on what the
// one before decoded to. Memory taken grows with what the passes actually
// decode to, never with what a DataLength merely claims.
StreamDecodeResult DecodeRecord(std::span<const std::uint8_t> record, int passCount,
                                std::int32_t blockSize, const PassDoneCallback& onPassDone = {});

// Decodes a whole codec stream: header, then the record that runs to its end.
StreamDecodeResult DecodeStream(std::span<const std::uint8_t> stream,
                                const PassDoneCallback& onPassDone = {});

}  // namespace codec
