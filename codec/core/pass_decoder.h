#pragma once
// Undoes one pass: turns a PassRecord back into the data it encodes, the
// input of that pass. Pure: memory in, memory out, nothing allocated.

#include <cstdint>
#include <span>

#include "codec/core/decode_status.h"
#include "codec/stream_format.h"

namespace codec {

// A record byte decodes to at most this many bytes (a Body escape byte of
// the longest Pattern taken), so a record of r bytes after its DataLength
// decodes to at most r times this: the bound a DataLength is checked
// against before any memory is set aside for it.
constexpr std::int64_t kMaxDecodedBytesPerRecordByte = kMaxDecodablePatternLength;

struct DataLengthCheck {
    DecodeStatus status = DecodeStatus::Ok;
    std::int32_t dataLength = 0;  // D, when status is Ok
};

// Reads the DataLength D that opens record and checks that it can be
// decoded with this BlockSize: the field is there, D >= 0, the BlockSize is
// at least 1 unless D is 0, and D is no more than the record can decode to.
// Lets the caller size the output of DecodePass.
DataLengthCheck CheckDataLength(std::span<const std::uint8_t> record, std::int32_t blockSize);

// Decodes record into the first D bytes of decoded, D its checked
// DataLength. Bytes of record after its Tail are ignored. A record with D 0
// decodes to nothing whatever the BlockSize. On any status but Ok, decoded
// holds nothing usable; no byte outside record or decoded[0, D) is touched.
// REQUIRES: decoded does not overlap record.
DecodeStatus DecodePass(std::span<const std::uint8_t> record, std::int32_t blockSize,
                        std::span<std::uint8_t> decoded);

}  // namespace codec
