#include "codec/core/pass_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "codec/core/byte_scan.h"
#include "codec/core/literal_copy.h"
#include "codec/core/little_endian.h"

namespace codec {

namespace {

// Reads a record front to back; every read is checked against its end.
class RecordReader {
public:
    RecordReader(const std::uint8_t* begin, const std::uint8_t* end) : next_(begin), end_(end) {}

    std::size_t Left() const { return static_cast<std::size_t>(end_ - next_); }
    const std::uint8_t* Next() const { return next_; }
    const std::uint8_t* End() const { return end_; }
    void Skip(std::size_t count) { next_ += count; }
    std::uint8_t TakeByte() { return *next_++; }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
};

// One copy of a Pattern; the lengths that streams use get a copy of fixed
// size, which the compiler does inline.
void CopyPattern(std::uint8_t* to, const std::uint8_t* pattern, std::size_t length) {
    switch (length) {
        case 2: std::memcpy(to, pattern, 2); break;
        case 4: std::memcpy(to, pattern, 4); break;
        case 8: std::memcpy(to, pattern, 8); break;
        case 16: std::memcpy(to, pattern, 16); break;
        case 32: std::memcpy(to, pattern, 32); break;
        default: std::memcpy(to, pattern, length); break;
    }
}

// REQUIRES: the reader is on the EscapeByte; block has room for blockSize
// bytes, and outEnd is the end of the data being decoded, past which no
// byte may be written. Without kWrite, only reads the block through and
// tells what decoding it would come to.
template <bool kWrite>
DecodeStatus DecodePatternBlock(RecordReader& reader, std::size_t blockSize, std::uint8_t* block,
                                const std::uint8_t* outEnd) {
    const std::uint8_t escape = reader.TakeByte();
    if (reader.Left() < 1) return DecodeStatus::TruncatedRecord;
    const std::size_t patternLength = reader.TakeByte();
    if (patternLength > static_cast<std::size_t>(kMaxDecodablePatternLength)) {
        return DecodeStatus::PatternTooLong;
    }
    if (reader.Left() < patternLength) return DecodeStatus::TruncatedRecord;
    const std::uint8_t* pattern = reader.Next();
    reader.Skip(patternLength);

    // The Body alternates escape bytes, each one copy of the Pattern, and
    // literal runs, found with one scan for the next escape byte and copied
    // whole. It ends with the byte that completes the block.
    std::size_t decoded = 0;
    while (decoded < blockSize) {
        if (reader.Left() < 1) return DecodeStatus::TruncatedRecord;
        if (*reader.Next() == escape) {
            reader.Skip(1);
            if (patternLength > blockSize - decoded) return DecodeStatus::BodyOverrun;
            if constexpr (kWrite) CopyPattern(block + decoded, pattern, patternLength);
            decoded += patternLength;
            continue;
        }
        // The scan may read on to the record's end and the copy write on to
        // the end of the data: their pieces are bounded by those, not by the
        // run, and neither buffer keeps slack beyond them.
        const std::size_t window = std::min(blockSize - decoded, reader.Left());
        const std::size_t literals = FindByte(reader.Next(), escape, window, reader.Left());
        if constexpr (kWrite) CopyLiterals(block + decoded, reader.Next(), literals, reader.End(), outEnd);
        reader.Skip(literals);
        decoded += literals;
    }
    return DecodeStatus::Ok;
}

// Decodes the blocks and Tail of a record whose DataLength is dataLength
// into output, growing it through room where it is too short (with no
// room, output holds the whole data).
DecodeStatus DecodeBlocks(std::span<const std::uint8_t> record, std::int32_t blockSize,
                          std::int32_t dataLength, std::span<std::uint8_t> output, OutputRoom* room) {
    if (dataLength == 0) return DecodeStatus::Ok;
    const auto length = static_cast<std::size_t>(dataLength);
    const auto n = static_cast<std::size_t>(blockSize);
    const std::size_t blocks = length / n;
    const std::size_t tail = length % n;
    RecordReader reader(record.data() + kDataLengthSize, record.data() + record.size());
    std::size_t written = 0;
    // Room for count more bytes; asked for only once the record is known to
    // hold what they decode from.
    const auto makeRoom = [&](std::size_t count) {
        if (output.size() - written < count) output = room->Grow(written, written + count);
    };
    for (std::size_t block = 0; block < blocks; ++block, written += n) {
        if (reader.Left() < 1) return DecodeStatus::TruncatedRecord;
        if (*reader.Next() == kRawMarker) {
            reader.Skip(1);
            if (reader.Left() < n) return DecodeStatus::TruncatedRecord;
            makeRoom(n);
            std::memcpy(output.data() + written, reader.Next(), n);
            reader.Skip(n);
            continue;
        }
        if (n > kLargestBlockTakenOnTrust && output.size() - written < n) {
            RecordReader probe = reader;
            const DecodeStatus status = DecodePatternBlock<false>(probe, n, nullptr, nullptr);
            if (status != DecodeStatus::Ok) return status;
        }
        makeRoom(n);
        const DecodeStatus status = DecodePatternBlock<true>(
            reader, n, output.data() + written, output.data() + std::min(output.size(), length));
        if (status != DecodeStatus::Ok) return status;
    }
    if (reader.Left() < tail) return DecodeStatus::TruncatedRecord;
    makeRoom(tail);
    std::memcpy(output.data() + written, reader.Next(), tail);
    return DecodeStatus::Ok;
}

}  // namespace

DataLengthCheck CheckDataLength(std::span<const std::uint8_t> record, std::int32_t blockSize) {
    if (record.size() < static_cast<std::size_t>(kDataLengthSize)) {
        return {DecodeStatus::TruncatedRecord, 0};
    }
    const std::int32_t dataLength = LoadInt32(record.data());
    if (dataLength < 0) return {DecodeStatus::NegativeDataLength, 0};
    if (dataLength == 0) return {DecodeStatus::Ok, 0};
    if (blockSize <= 0) return {DecodeStatus::BadBlockSize, 0};
    const auto recordBytes = static_cast<std::uint64_t>(record.size() - kDataLengthSize);
    if (static_cast<std::uint64_t>(dataLength) >
        recordBytes * static_cast<std::uint64_t>(kMaxDecodedBytesPerRecordByte)) {
        return {DecodeStatus::DataLengthTooLarge, 0};
    }
    return {DecodeStatus::Ok, dataLength};
}

DecodeStatus DecodePass(std::span<const std::uint8_t> record, std::int32_t blockSize,
                        std::span<std::uint8_t> decoded) {
    const DataLengthCheck check = CheckDataLength(record, blockSize);
    if (check.status != DecodeStatus::Ok) return check.status;
    if (decoded.size() < static_cast<std::size_t>(check.dataLength)) return DecodeStatus::OutputTooSmall;
    return DecodeBlocks(record, blockSize, check.dataLength, decoded, nullptr);
}

DecodeStatus DecodePass(std::span<const std::uint8_t> record, std::int32_t blockSize,
                        std::span<std::uint8_t> output, OutputRoom& room) {
    const DataLengthCheck check = CheckDataLength(record, blockSize);
    if (check.status != DecodeStatus::Ok) return check.status;
    return DecodeBlocks(record, blockSize, check.dataLength, output, &room);
}

}  // namespace codec
