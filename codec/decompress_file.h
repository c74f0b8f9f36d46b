#pragma once
#include <cstdint>
#include <string>

namespace codec {

// What DecompressFile returns. On every failure no destination file is
// created or changed.
constexpr std::int32_t kDecompressOk = 0;
constexpr std::int32_t kDecompressWrongSignature = -1;  // the source is no codec stream
constexpr std::int32_t kDecompressCorruptStream = -2;   // its passes cannot be undone
constexpr std::int32_t kDecompressSourceUnreadable = -3;
constexpr std::int32_t kDecompressDestinationUnwritable = -4;  // cannot be created or opened
constexpr std::int32_t kDecompressOutOfMemory = -5;  // the restored data does not fit in memory

// Restores the file held in the codec stream at source and writes it to
// destination, showing the progress window meanwhile; the window is gone
// again when it returns. The restored file is written in full under a name
// of its own and only then takes the destination's place, replacing
// whatever stood there (a file, a link, a named pipe) as a directory entry.
// A read error in the source's header raises TStreamReadException and a
// failed write TStreamWriteException, as every stream of the program does;
// the destination is then as it was.
std::int32_t DecompressFile(const std::string& source, const std::string& destination);

// Passes that DecompressFile has undone since the program started. It only
// grows, across calls, and the progress bar shows it against
// kPassesForFullDecodeBar.
float DecodedPassTotal();

constexpr long double kPassesForFullDecodeBar = 75.0L;

// The fraction the progress bar gets once decodedPassTotal passes are undone:
// the quotient taken with a 64-bit significand, then held as a float.
float DecodeProgressValue(float decodedPassTotal);

}  // namespace codec
