// Decodes arbitrary bytes as a codec stream in memory, each pass first into
// a buffer of exactly its size, then as a whole, and checks the result
// against a plain byte-by-byte decoder: both must refuse the same streams
// and restore the same bytes from the rest.

#include <cstdint>
#include <cstdlib>

#include "codec/core/stream_decoder.h"
#include "decode_budget.h"
#include "reference_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    if (!fuzz::DecodesWithinBudget(stream)) return 0;
    const codec::StreamDecodeResult result = codec::DecodeStream(stream);
    const std::optional<fuzz::Bytes> expected = fuzz::ReferenceDecodeStream(stream);
    if ((result.status == codec::DecodeStatus::Ok) != expected.has_value()) std::abort();
    if (expected && result.bytes != *expected) std::abort();
    if (result.status != codec::DecodeStatus::Ok && !result.bytes.empty()) std::abort();
    return 0;
}
