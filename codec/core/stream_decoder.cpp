#include "codec/core/stream_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "codec/core/little_endian.h"
#include "codec/core/pass_decoder.h"

namespace codec {

namespace {

// Makes room for size bytes. The old contents go: the pass about to write
// here overwrites every byte that is read afterwards. A buffer that must grow
// gets an eighth more than asked, so that passes whose output grows a little
// at a time rarely need new memory, and the old memory goes first.
void MakeRoom(std::vector<std::uint8_t>& buffer, std::size_t size) {
    if (buffer.size() >= size) return;
    std::vector<std::uint8_t>().swap(buffer);
    buffer.resize(size + size / 8);
}

StreamDecodeResult Failure(DecodeStatus status) { return {status, {}}; }

}  // namespace

CodecHeader ReadCodecHeader(std::span<const std::uint8_t> stream) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    std::copy_n(stream.begin(), std::min<std::size_t>(stream.size(), kHeaderSize), bytes.begin());
    CodecHeader header;
    header.signature = LoadInt32(bytes.data());
    header.passCount = bytes[kSignatureSize];
    header.blockSize = LoadInt32(bytes.data() + kSignatureSize + 1);
    return header;
}

StreamDecodeResult DecodeRecord(std::vector<std::uint8_t> record, std::size_t recordLength,
                                int passCount, std::int32_t blockSize,
                                const PassDoneCallback& onPassDone) {
    if (passCount < 1) return Failure(DecodeStatus::NoPasses);
    // Two buffers take turns: each pass decodes from one into the other, and
    // what it decoded is the next pass's record. The record's own buffer is
    // the first of them.
    std::vector<std::uint8_t> current = std::move(record);
    std::vector<std::uint8_t> next;
    std::size_t length = std::min(recordLength, current.size());
    for (int pass = 1; pass <= passCount; ++pass) {
        const std::span<const std::uint8_t> input(current.data(), length);
        const DataLengthCheck check = CheckDataLength(input, blockSize);
        if (check.status != DecodeStatus::Ok) return Failure(check.status);
        const auto dataLength = static_cast<std::size_t>(check.dataLength);
        MakeRoom(next, dataLength);
        const DecodeStatus status = DecodePass(input, blockSize, next);
        if (status != DecodeStatus::Ok) return Failure(status);
        std::swap(current, next);
        length = dataLength;
        if (onPassDone) onPassDone(pass);
    }
    current.resize(length);
    return {DecodeStatus::Ok, std::move(current)};
}

StreamDecodeResult DecodeRecord(std::span<const std::uint8_t> record, int passCount,
                                std::int32_t blockSize, const PassDoneCallback& onPassDone) {
    return DecodeRecord(std::vector<std::uint8_t>(record.begin(), record.end()), record.size(),
                        passCount, blockSize, onPassDone);
}

StreamDecodeResult DecodeStream(std::span<const std::uint8_t> stream,
                                const PassDoneCallback& onPassDone) {
    const CodecHeader header = ReadCodecHeader(stream);
    if (header.signature != kSignature) return Failure(DecodeStatus::WrongSignature);
    if (stream.size() < static_cast<std::size_t>(kHeaderSize)) {
        return Failure(DecodeStatus::ShortHeader);
    }
    return DecodeRecord(stream.subspan(kHeaderSize), header.passCount, header.blockSize,
                        onPassDone);
}

}  // namespace codec
