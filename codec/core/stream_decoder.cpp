#include "codec/core/stream_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "codec/core/little_endian.h"
#include "codec/core/pass_decoder.h"

namespace codec {

namespace {

// Makes room for size bytes. The old contents go: the pass about to write
// here overwrites every byte that is read afterwards.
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
    CodecHeader header;
    header.signature = LoadInt32(bytes.data());
    header.passCount = bytes[kSignatureSize];
    header.blockSize = LoadInt32(bytes.data() + kSignatureSize + 1);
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
