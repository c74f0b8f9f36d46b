#include "codec/decompress_file.h"

#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "codec/core/stream_decoder.h"
#include "codec/core/stream_format.h"
#include "codec/page_memory.h"
#include "codec/progress_window.h"
#include "platform/file_replacement.h"
#include "platform/file_size.h"
#include "platform/t_stream.h"

namespace codec {

namespace {

// Progress figures are worked out in the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the progress value needs a 64-bit significand");

float decodedPassTotal = 0.0f;  // DecodedPassTotal: never reset

struct RestoredData {
    std::int32_t result = kDecompressOk;
    StreamDecodeResult decoded;
};

// Reads the record that follows the header with one read, straight into the
// buffer that the first pass decodes from, and undoes its passes, setting the
// bar after each one.
RestoredData ReadAndDecode(platform::TStream& source, std::int64_t recordLength,
                           const CodecHeader& header, ProgressWindow& progress) {
    const auto length = static_cast<std::size_t>(recordLength);
    ByteBuffer record(length, PageMemory());
    const std::size_t read = source.ReadBytes(record.data(), length);
    source.Close();
    if (read != length) return {kDecompressSourceUnreadable, {}};

    RestoredData restored;
    restored.decoded = DecodeRecord(std::move(record), header.passCount, header.blockSize,
                                    [&progress](int) {
                                        decodedPassTotal += 1.0f;
                                        progress.SetValue(DecodeProgressValue(decodedPassTotal));
                                    });
    if (restored.decoded.status != DecodeStatus::Ok) restored.result = kDecompressCorruptStream;
    return restored;
}

}  // namespace

float DecodedPassTotal() { return decodedPassTotal; }

float DecodeProgressValue(float total) {
    return static_cast<float>(static_cast<long double>(total) / kPassesForFullDecodeBar);
}

std::int32_t DecompressFile(const std::string& source, const std::string& destination) {
    // On screen before any file is touched; freed on every road out.
    ProgressWindow progress;

    // Only a regular file is read: a named pipe would hold the open up.
    const std::int64_t sourceSize = platform::SizeOfFile(source);
    if (sourceSize < 0) return kDecompressSourceUnreadable;
    const std::unique_ptr<platform::TStream> in = platform::TStream::OpenFile(source, "rb");
    if (in == nullptr) return kDecompressSourceUnreadable;

    CodecHeader header;
    header.signature = in->ReadInt();
    header.passCount = in->ReadByte();
    header.blockSize = in->ReadInt();
    if (header.signature != kSignature) {
        in->Close();
        return kDecompressWrongSignature;
    }
    // A source that passes the Signature test but is shorter than the
    // header holds no record at all.
    const std::int64_t recordLength = sourceSize - kHeaderSize;
    if (recordLength < 0) {
        in->Close();
        return kDecompressCorruptStream;
    }

    RestoredData restored;
    try {
        restored = ReadAndDecode(*in, recordLength, header, progress);
    } catch (const std::bad_alloc&) {
        return kDecompressOutOfMemory;
    }
    if (restored.result != kDecompressOk) return restored.result;
    progress.Free();

    // Only now, with every pass undone, is the restored file written, in
    // full under a name of its own, and then put in place of whatever
    // stood at the destination.
    const auto out = platform::FileReplacement::Begin(destination);
    if (out == nullptr) return kDecompressDestinationUnwritable;
    const ByteBuffer& bytes = restored.decoded.bytes;
    out->Stream().WriteBytes(bytes.data(), bytes.size());
    return out->Commit() ? kDecompressOk : kDecompressDestinationUnwritable;
}

}  // namespace codec
