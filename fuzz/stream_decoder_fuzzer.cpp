// Decodes arbitrary bytes as a codec stream in memory, and checks the
// result against a plain byte-by-byte decoder: both must refuse the same
// streams and restore the same bytes from the rest.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "codec/core/pass_decoder.h"
#include "codec/core/stream_decoder.h"
#include "reference_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    const codec::StreamDecodeResult result = codec::DecodeStream(stream);
    const std::optional<fuzz::Bytes> expected = fuzz::ReferenceDecodeStream(stream);
    if ((result.status == codec::DecodeStatus::Ok) != expected.has_value()) std::abort();
    if (expected && result.bytes != *expected) std::abort();
    if (result.status != codec::DecodeStatus::Ok && !result.bytes.empty()) std::abort();

    // The outer pass once more into a buffer of exactly its DataLength, so
    // that a write past it lands outside the allocation.
    if (size >= static_cast<std::size_t>(codec::kHeaderSize)) {
        const auto record = stream.subspan(codec::kHeaderSize);
        const std::int32_t blockSize = codec::ReadCodecHeader(stream).blockSize;
        const codec::DataLengthCheck check = codec::CheckDataLength(record, blockSize);
        if (check.status == codec::DecodeStatus::Ok) {
            const auto length = static_cast<std::size_t>(check.dataLength);
            const std::unique_ptr<std::uint8_t[]> decoded(new std::uint8_t[length]);
            codec::DecodePass(record, blockSize, std::span<std::uint8_t>(decoded.get(), length));
        }
    }
    return 0;
}
