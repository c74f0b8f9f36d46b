/*
 * Builds codec streams in memory. Inputs shorter than kMinPassInput get the stored-form prefix
 * followed by the input bytes unchanged. Longer inputs are copied into a pass buffer and
 * compressed by RunCompression on a PassTeam, and the record it returns follows a header carrying
 * the run's pass count and block size.
 */
#include "codec/core/stream_encoder.h"

#include <algorithm>
#include <cassert>

#include "codec/core/little_endian.h"

namespace codec {

namespace {
constexpr int kStoredFormPassCount = 1;
}  // namespace

std::array<std::uint8_t, kHeaderSize> EncodeCodecHeader(int passCount, std::int32_t blockSize) {
    std::array<std::uint8_t, kHeaderSize> header{};
    StoreInt32(header.data(), kSignature);
    header[kSignatureSize] = static_cast<std::uint8_t>(passCount);
    StoreInt32(header.data() + kSignatureSize + 1, blockSize);
    return header;
}

std::array<std::uint8_t, kStoredFormPrefixSize> EncodeStoredFormPrefix(std::int32_t inputLength) {
    std::array<std::uint8_t, kStoredFormPrefixSize> prefix{};
    // The block size equals the input length, so the record is one raw block with no tail. For a
    // 50-byte input: PassCount 1, BlockSize 50, DataLength 50, marker 0, then 50 bytes.
    const auto header = EncodeCodecHeader(kStoredFormPassCount, inputLength);
    std::copy(header.begin(), header.end(), prefix.begin());
    StoreInt32(prefix.data() + kHeaderSize, inputLength);
    prefix[kHeaderSize + kDataLengthSize] = kRawMarker;
    return prefix;
}

std::vector<std::uint8_t> EncodeCodecStream(std::span<const std::uint8_t> input,
                                            const ProgressSink& progress, int threadCount) {
    assert(static_cast<std::int64_t>(input.size()) <= kMaxPassInputLength);
    const auto length = static_cast<std::int32_t>(input.size());
    if (length < kMinPassInput) {
        const auto prefix = EncodeStoredFormPrefix(length);
        std::vector<std::uint8_t> stream(prefix.size() + input.size());
        // The inner copy returns the end of the prefix, so the input starts right after it.
        std::copy(input.begin(), input.end(),
                  std::copy(prefix.begin(), prefix.end(), stream.begin()));
        return stream;
    }
    const auto bufferSize = static_cast<std::size_t>(PassBufferSize(length));
    std::vector<std::uint8_t> passInput(bufferSize);
    std::vector<std::uint8_t> passOutput(bufferSize);
    // Only the first length bytes are filled; the rest of the vector stays zero.
    std::copy(input.begin(), input.end(), passInput.begin());
    PassTeam team(threadCount);
    const CompressionOutcome run = RunCompression(passInput, passOutput, length, team, progress);
    const auto header = EncodeCodecHeader(run.passCount, run.blockSize);
    std::vector<std::uint8_t> stream(header.size() + run.record.size());
    std::copy(run.record.begin(), run.record.end(),
              std::copy(header.begin(), header.end(), stream.begin()));
    return stream;
}

}  // namespace codec
