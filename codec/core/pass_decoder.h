#pragma once
// Undoes one pass: turns a PassRecord back into the data it encodes, the
// input of that pass. Pure: memory in, memory out; what memory the output
// takes is the caller's choice. What a record may hold, and what is refused:
// codec/FORMAT.md.

#include <cstdint>
#include <span>

#include "codec/core/decode_status.h"
#include "codec/core/stream_format.h"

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

// Makes more room for a pass's output while the pass decodes, so that the
// memory a pass takes follows what it really decodes, not what its
// DataLength claims.
class OutputRoom {
public:
    // Returns the output with room for at least size bytes, of which the
    // first kept are those written so far. May throw std::bad_alloc.
    virtual std::span<std::uint8_t> Grow(std::size_t kept, std::size_t size) = 0;

protected:
    ~OutputRoom() = default;
};

// A pattern block longer than this is read through once, without writing,
// before room is made for it: a block that claims gigabytes but is cut
// short takes no memory for them. Streams of CompressFile have blocks of
// 2600 bytes at most.
constexpr std::size_t kLargestBlockTakenOnTrust = 1u << 20;

// The same, starting with output, however short, and asking room for more
// whenever the next block or the Tail does not fit: only for a block that
// the record holds (a raw block or Tail whose bytes are there, a pattern
// block of kLargestBlockTakenOnTrust bytes or fewer, or one read through
// whole first).
// REQUIRES: no output that room gives overlaps record.
DecodeStatus DecodePass(std::span<const std::uint8_t> record, std::int32_t blockSize,
                        std::span<std::uint8_t> output, OutputRoom& room);

}  // namespace codec
