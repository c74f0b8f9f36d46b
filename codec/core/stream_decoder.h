#pragma once
// Restores a file from a codec stream held in memory: reads the CodecHeader,
// then undoes the passes of the record one after another, outermost first.

#include <cstdint>
#include <functional>
#include <span>

#include "codec/core/byte_buffer.h"
#include "codec/core/decode_status.h"
#include "codec/core/stream_format.h"

namespace codec {

struct StreamDecodeResult {
    DecodeStatus status = DecodeStatus::Ok;
    ByteBuffer bytes;  // the restored file when status is Ok, else empty
};

// Called after each pass undone, with its number counted from 1.
using PassDoneCallback = std::function<void(int passNumber)>;

// The header at the start of stream; bytes past its end read as 0, as a
// file stream reads them.
CodecHeader ReadCodecHeader(std::span<const std::uint8_t> stream);

// Memory that a pass's output may take before the bytes that the decoder
// has really decoded vouch for more.
constexpr std::size_t kRoomTakenOnTrust = 16u << 20;

// Undoes passCount passes, the first on record, each later one on what the
// one before decoded to. The buffer that holds record is taken over and
// reused, and the other buffer takes its memory from the same place. Memory
// grows with what the passes really decode, never with what a DataLength
// merely claims: besides the record, the buffers hold at most twice the
// bytes decoded and 2 x kRoomTakenOnTrust.
StreamDecodeResult DecodeRecord(ByteBuffer record, int passCount, std::int32_t blockSize,
                                const PassDoneCallback& onPassDone = {});

// The same for a record that stays the caller's.
StreamDecodeResult DecodeRecord(std::span<const std::uint8_t> record, int passCount,
                                std::int32_t blockSize, const PassDoneCallback& onPassDone = {});

// Decodes a whole codec stream: header, then the record that runs to its end.
StreamDecodeResult DecodeStream(std::span<const std::uint8_t> stream,
                                const PassDoneCallback& onPassDone = {});

}  // namespace codec
