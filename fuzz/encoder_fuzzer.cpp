// Encodes arbitrary bytes and checks the encoder against the plain reference
// encoder of the tests: one pass over them with a block size and pass number
// taken from the first bytes, written on one thread and by a team of
// threads that shares every pass; then the whole stream, on one thread and
// on several, which must also restore the input.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "codec/core/pass_encoder.h"
#include "codec/core/pass_team.h"
#include "codec/core/stream_decoder.h"
#include "codec/core/stream_encoder.h"
#include "codec/pass_records.h"
#include "codec/reference_encoder.h"

namespace {

constexpr std::size_t kChoiceBytes = 3;
constexpr int kTeamThreads = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) return 0;
    static const auto workspace = std::make_unique<codec::BlockWorkspace>();
    static const auto team = std::make_unique<codec::PassTeam>(kTeamThreads, 0);

    const std::int32_t blockSize = 1 + (data[0] | data[1] << 8) % codec::kBlockSizeLarge;
    const int pass = 1 + data[2] % 20;
    const std::span<const std::uint8_t> input(data + kChoiceBytes, size - kChoiceBytes);
    const codec_test::Bytes bytes(input.begin(), input.end());

    const codec_test::Bytes single = codec_test::FastPassRecord(input, blockSize, pass, *workspace);
    if (single != codec_test::ReferencePassRecord(bytes, blockSize, pass)) std::abort();
    if (codec_test::FastPassRecord(input, blockSize, pass, *team) != single) std::abort();

    const auto stream = codec::EncodeCodecStream(input, {}, 1);
    if (codec::EncodeCodecStream(input, {}, kTeamThreads) != stream) std::abort();
    if (stream != codec_test::ReferenceStream(bytes)) std::abort();
    const codec::StreamDecodeResult restored = codec::DecodeStream(stream);
    if (restored.status != codec::DecodeStatus::Ok || restored.bytes != bytes) std::abort();
    return 0;
}
