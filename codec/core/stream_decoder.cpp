#include "codec/core/stream_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "codec/core/little_endian.h"
#include "codec/core/pass_decoder.h"

namespace codec {

namespace {

// The output of one pass, in a buffer kept from pass to pass. It grows only
// when a block that the record holds does not fit: to the DataLength and an
// eighth more, for the larger passes to come, but never past what has been
// decoded for real.
class PassOutput final : public OutputRoom {
public:
    // vouched: room that the bytes decoded before this pass stand for.
    PassOutput(ByteBuffer& buffer, std::size_t dataLength, std::size_t vouched)
        : buffer_(buffer), dataLength_(dataLength), vouched_(vouched) {}

    std::span<std::uint8_t> Grow(std::size_t kept, std::size_t size) override {
        const std::size_t wanted = std::max(size, dataLength_ + dataLength_ / 8);
        const std::size_t vouched = std::max({size, 2 * kept, vouched_});
        buffer_.Reserve(std::min(wanted, vouched));
        return buffer_.Room();
    }

private:
    ByteBuffer& buffer_;
    std::size_t dataLength_;
    std::size_t vouched_;
};

StreamDecodeResult Failure(DecodeStatus status) { return {status, ByteBuffer()}; }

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

StreamDecodeResult DecodeRecord(ByteBuffer record, int passCount, std::int32_t blockSize,
                                const PassDoneCallback& onPassDone) {
    // Two buffers take turns: each pass decodes from one into the other, and
    // what it decoded is the next pass's record. The record's own buffer is
    // the first of them.
    ByteBuffer current = std::move(record);
    ByteBuffer next(current.Memory());
    if (passCount < 1) return Failure(DecodeStatus::NoPasses);
    for (int pass = 1; pass <= passCount; ++pass) {
        const std::span<const std::uint8_t> input(current.data(), current.size());
        const DataLengthCheck check = CheckDataLength(input, blockSize);
        if (check.status != DecodeStatus::Ok) return Failure(check.status);
        const auto dataLength = static_cast<std::size_t>(check.dataLength);
        // The record of a later pass is data decoded for real.
        PassOutput output(next, dataLength, pass == 1 ? kRoomTakenOnTrust
                                                      : std::max(kRoomTakenOnTrust, input.size()));
        const DecodeStatus status = DecodePass(input, blockSize, next.Room(), output);
        if (status != DecodeStatus::Ok) return Failure(status);
        next.SetSize(dataLength);
        std::swap(current, next);
        if (onPassDone) onPassDone(pass);
    }
    return {DecodeStatus::Ok, std::move(current)};
}

StreamDecodeResult DecodeRecord(std::span<const std::uint8_t> record, int passCount,
                                std::int32_t blockSize, const PassDoneCallback& onPassDone) {
    ByteBuffer copy(record.size());
    if (!record.empty()) std::memcpy(copy.data(), record.data(), record.size());
    return DecodeRecord(std::move(copy), passCount, blockSize, onPassDone);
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
