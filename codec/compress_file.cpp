#include "codec/compress_file.h"

#include <future>
#include <memory>
#include <new>

#include "codec/core/compression_run.h"
#include "codec/core/saving_percent.h"
#include "codec/core/stream_encoder.h"
#include "codec/progress_window.h"
#include "codec/run_aside.h"
#include "codec/stream_format.h"
#include "platform/file_size.h"
#include "platform/t_bank.h"
#include "platform/t_stream.h"

namespace codec {

namespace {

using platform::TBank;
using platform::TStream;

// Reads the length bytes of the file at path into bank at offset 0 with one
// read. False when the file cannot be opened, holds fewer bytes, or has
// grown since its size was taken: the caller then writes nothing.
bool ReadWholeSource(const std::string& path, std::int64_t length, TBank& bank) {
    try {
        auto source = TStream::OpenFile(path, "rb");
        if (source == nullptr) return false;
        const std::int64_t got = bank.Read(*source, 0, length);
        const bool whole = got == length && source->Eof();
        source->Close();
        return whole;
    } catch (const platform::TStreamReadException&) {
        return false;
    }
}

// The stored form: one raw block of the whole input, no passes.
std::int32_t WriteStoredForm(const std::string& sourcePath, const std::string& outputPath,
                             std::int32_t length, ProgressWindow& progress) {
    TBank input(length);
    if (!ReadWholeSource(sourcePath, length, input)) return kCompressRefused;
    auto output = TStream::OpenFile(outputPath, "wb");
    if (output == nullptr) return kCompressRefused;
    const auto prefix = EncodeStoredFormPrefix(length);
    output->WriteBytes(prefix.data(), prefix.size());
    input.Write(*output, 0, length);
    output->Close();
    progress.Free();
    return 0;
}

// The two pass buffers, the first one filled with the source on a thread of
// its own.
struct PassBuffers {
    std::unique_ptr<TBank> input;
    std::unique_ptr<TBank> output;
    std::future<bool> read;  // declared last: the read ends before the buffers go

    // True once the whole source is in input.
    bool Ready() { return read.valid() && read.get(); }
};

// Sets aside the pass buffers and the team's plans, and starts reading the
// source into the first buffer; no read starts when they cannot be had.
PassBuffers StartReading(const std::string& sourcePath, std::int32_t length, PassTeam& team) {
    PassBuffers buffers;
    try {
        buffers.input = std::make_unique<TBank>(PassBufferSize(length));
        buffers.output = std::make_unique<TBank>(PassBufferSize(length));
        team.Reserve(length, BlockSizeFor(length));
    } catch (const std::bad_alloc&) {
        return buffers;
    }
    TBank& input = *buffers.input;
    buffers.read = RunAside([&sourcePath, length, &input] { return ReadWholeSource(sourcePath, length, input); });
    return buffers;
}

std::int32_t RunPasses(const std::string& sourcePath, const std::string& outputPath,
                       std::int32_t length, PassTeam& team, PassBuffers& buffers,
                       ProgressWindow& progress) {
    if (!buffers.Ready()) return kCompressRefused;
    const auto bufferSize = static_cast<std::size_t>(buffers.input->Size());
    const CompressionOutcome run = RunCompression(
        {buffers.input->Data(), bufferSize}, {buffers.output->Data(), bufferSize}, length, team,
        [&progress](float value) { progress.SetValue(value); });
    progress.Free();

    // The output file is created only now: a file of that name stays as it
    // was while the passes run.
    auto output = TStream::OpenFile(outputPath, "wb");
    if (output == nullptr) return kCompressRefused;
    const auto header = EncodeCodecHeader(run.passCount, run.blockSize);
    output->WriteBytes(header.data(), header.size());
    output->WriteBytes(run.record.data(), run.record.size());
    output->Close();

    return SavedPercentResult(platform::SizeOfFile(sourcePath), platform::SizeOfFile(outputPath));
}

// The team that runs the passes, made by the first call and kept for the
// program's life: a later call finds its threads started and its tables at
// hand, which saves a 1 MB file about a twentieth of its time on eight
// processors. Null while it cannot be had. Calls come one at a time, from
// the thread that owns the windows.
PassTeam* ProgramPassTeam() {
    static std::unique_ptr<PassTeam> team;
    if (team == nullptr) {
        try {
            team = std::make_unique<PassTeam>(DefaultThreadCount());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return team.get();
}

}  // namespace

std::int32_t CompressFile(const std::string& source, const std::string& destinationBase,
                          std::int32_t level) {
    (void)level;  // every level runs the same way
    // The work tables come first, then the window; both go before any return.
    // Only the read of the source may start in between. The passes run on
    // every processor; this thread works on them too and alone touches the
    // window.
    PassTeam* team = ProgramPassTeam();
    if (team == nullptr) return kCompressRefused;
    const std::string outputPath = destinationBase + kPackedExtension;
    const std::int64_t length = platform::SizeOfFile(source);
    const bool fits = length >= 0 && length <= kMaxPassInputLength;
    // An input that already begins with the signature takes the same road as
    // any other: a copy of it would be read back as a codec stream.
    const bool stored = fits && length < kMinPassInput;
    // Opening the window takes about as long as reading a source of a MB:
    // the source for the passes is read meanwhile.
    PassBuffers buffers;
    if (fits && !stored) buffers = StartReading(source, static_cast<std::int32_t>(length), *team);
    ProgressWindow progress;

    if (!fits) return kCompressRefused;
    const auto inputLength = static_cast<std::int32_t>(length);
    if (stored) return WriteStoredForm(source, outputPath, inputLength, progress);
    return RunPasses(source, outputPath, inputLength, *team, buffers, progress);
}

}  // namespace codec
