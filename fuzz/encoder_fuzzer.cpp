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
#include "codec/reference_encoder.h"

namespace {

constexpr std::size_t kChoiceBytes = 3;
constexpr int kTeamThreads = 3;

std::vector<std::uint8_t> PassRecord(std::span<const std::uint8_t> input, std::int32_t blockSize,
                                     int pass, codec::BlockWorkspace* workspace, codec::PassTeam* team) {
    std::vector<std::uint8_t> output(static_cast<std::size_t>(
        codec::PassOutputCapacity(static_cast<std::int64_t>(input.size()), blockSize)));
    const std::int32_t length = team != nullptr
                                    ? team->EncodePass(input, blockSize, pass, output)
                                    : codec::EncodePass(input, blockSize, pass, *workspace, output);
    output.resize(static_cast<std::size_t>(length));
    return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) return 0;
    static const auto workspace = std::make_unique<codec::BlockWorkspace>();
    static const auto team = std::make_unique<codec::PassTeam>(kTeamThreads, 0);

    const std::int32_t blockSize = 1 + (data[0] | data[1] << 8) % codec::kBlockSizeLarge;
    const int pass = 1 + data[2] % 20;
    const std::span<const std::uint8_t> input(data + kChoiceBytes, size - kChoiceBytes);
    const codec_test::Bytes bytes(input.begin(), input.end());

    const auto single = PassRecord(input, blockSize, pass, workspace.get(), nullptr);
    if (single != codec_test::ReferencePassRecord(bytes, blockSize, pass)) std::abort();
    if (PassRecord(input, blockSize, pass, nullptr, team.get()) != single) std::abort();

    const auto stream = codec::EncodeCodecStream(input, {}, 1);
    if (codec::EncodeCodecStream(input, {}, kTeamThreads) != stream) std::abort();
    if (stream != codec_test::ReferenceStream(bytes)) std::abort();
    const codec::StreamDecodeResult restored = codec::DecodeStream(stream);
    if (restored.status != codec::DecodeStatus::Ok || restored.bytes != bytes) std::abort();
    return 0;
}
