#include "codec/core/stream_decoder.h"

#include <array>
#include <algorithm>
#include <utility>

#include "codec/core/pass_decoder.h"

namespace codec {

namespace {

// Makes room for size bytes without keeping the old contents: a pass
// overwrites everything it reads back.
void MakeRoom(std::vector<std::uint8_t>& buffer, std::size_t size) {
    if (buffer.size() >= size) return;
    std::vector<std::uint8_t>().swap(buffer);  // frees the old bytes first
    buffer.resize(size);
}

StreamDecodeResult Failure(DecodeStatus status) { return {status, {}}; }

}  // namespace

CodecHeader ReadCodecHeader(std::span<const std::uint8_t> stream) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    std::copy_n(stream.begin(), std::min<std::size_t>(stream.size(), kHeaderSize), bytes.begin());
    const auto int32At = [&bytes](std::size_t offset) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[offset]) |
                                         static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
                                         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
                                         static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
    };
    CodecHeader header;
    header.signature = int32At(0);
    header.passCount = bytes[kSignatureSize];
    header.blockSize = int32At(kSignatureSize + 1);
    return header;
}

StreamDecodeResult DecodeRecord(std::span<const std::uint8_t> record, int passCount,
                                std::int32_t blockSize, const PassDoneCallback& onPassDone) {
    if (passCount < 1) return Failure(DecodeStatus::NoPasses);
    // Two buffers take turns: each pass decodes from one into the other, and
    // what it decoded is the next pass's record.
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> next;
    std::span<const std::uint8_t> input = record;
    for (int pass = 1; pass <= passCount; ++pass) {
        const DataLengthCheck check = CheckDataLength(input, blockSize);
        if (check.status != DecodeStatus::Ok) return Failure(check.status);
        const auto dataLength = static_cast<std::size_t>(check.dataLength);
        MakeRoom(next, dataLength);
        const DecodeStatus status =
            DecodePass(input, blockSize, std::span<std::uint8_t>(next.data(), dataLength));
        if (status != DecodeStatus::Ok) return Failure(status);
        std::swap(current, next);
        input = std::span<const std::uint8_t>(current.data(), dataLength);
        if (onPassDone) onPassDone(pass);
    }
    current.resize(input.size());
    return {DecodeStatus::Ok, std::move(current)};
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
