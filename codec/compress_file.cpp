#include "codec/compress_file.h"

#include <memory>
#include <new>

#include "codec/core/compression_run.h"
#include "codec/core/saving_percent.h"
#include "codec/core/stream_encoder.h"
#include "codec/progress_window.h"
#include "codec/core/stream_format.h"
#include "platform/file_replacement.h"
#include "platform/file_size.h"
#include "platform/processor_count.h"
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

// Writes the output in full under a private name and then puts it in place
// of whatever stood at outputPath: a failed write leaves that as it was.
// Returns false when the output cannot be created or put in place.
template <typename WriteBytes>
bool WriteOutput(const std::string& outputPath, WriteBytes writeBytes) {
    auto output = platform::FileReplacement::Begin(outputPath);
    if (output == nullptr) return false;
    writeBytes(output->Stream());
    return output->Commit();
}

// The stored form: one raw block of the whole input, no passes.
std::int32_t WriteStoredForm(const std::string& sourcePath, const std::string& outputPath,
                             std::int32_t length, ProgressWindow& progress) {
    TBank input(length);
    if (!ReadWholeSource(sourcePath, length, input)) return kCompressRefused;
    const bool written = WriteOutput(outputPath, [&](TStream& output) {
        const auto prefix = EncodeStoredFormPrefix(length);
        output.WriteBytes(prefix.data(), prefix.size());
        input.Write(output, 0, length);
    });
    progress.Free();
    return written ? 0 : kCompressRefused;
}

std::int32_t RunPasses(const std::string& sourcePath, const std::string& outputPath,
                       std::int32_t length, PassTeam& team, ProgressWindow& progress) {
    std::unique_ptr<TBank> input, output;
    try {
        input = std::make_unique<TBank>(PassBufferSize(length));
        output = std::make_unique<TBank>(PassBufferSize(length));
    } catch (const std::bad_alloc&) {
        return kCompressRefused;
    }
    if (!ReadWholeSource(sourcePath, length, *input)) return kCompressRefused;

    const auto bufferSize = static_cast<std::size_t>(input->Size());
    const CompressionOutcome run = RunCompression(
        {input->Data(), bufferSize}, {output->Data(), bufferSize}, length, team,
        [&progress](float value) { progress.SetValue(value); });
    progress.Free();

    // The output file is created only now: a file of that name stays as it
    // was while the passes run.
    const bool written = WriteOutput(outputPath, [&run](TStream& out) {
        const auto header = EncodeCodecHeader(run.passCount, run.blockSize);
        out.WriteBytes(header.data(), header.size());
        out.WriteBytes(run.record.data(), run.record.size());
    });
    if (!written) return kCompressRefused;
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
            team = std::make_unique<PassTeam>(platform::UsableProcessorCount());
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
    // The work tables, then the window, then the source: its size, then its
    // bytes. The window goes again before any return. The passes run on
    // every processor; this thread works on them too and alone touches the
    // window.
    PassTeam* team = ProgramPassTeam();
    if (team == nullptr) return kCompressRefused;
    ProgressWindow progress;
    const std::string outputPath = destinationBase + kPackedExtension;
    const std::int64_t length = platform::SizeOfFile(source);
    if (length < 0 || length > kMaxPassInputLength) return kCompressRefused;
    // An input that already begins with the signature takes the same road as
    // any other: a copy of it would be read back as a codec stream.
    const auto inputLength = static_cast<std::int32_t>(length);
    if (inputLength < kMinPassInput) return WriteStoredForm(source, outputPath, inputLength, progress);
    return RunPasses(source, outputPath, inputLength, *team, progress);
}

}  // namespace codec
