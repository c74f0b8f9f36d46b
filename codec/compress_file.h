#pragma once
#include <cstdint>
#include <limits>
#include <string>

namespace codec {

// CompressFile writes to its destination base path plus this.
inline constexpr char kPackedExtension[] = ".qorvn";

// Returned by CompressFile when it wrote nothing: the source cannot be had
// whole (no size, cannot be opened, read short or grown meanwhile), it is
// too long for the stream's signed 32-bit lengths, its buffers cannot be
// allocated, or the output cannot be created. No output file is created or
// changed then. No saving in percent can take this value.
constexpr std::int32_t kCompressRefused = std::numeric_limits<std::int32_t>::min();

// Compresses the file at source into a codec stream written to
// destinationBase + ".qorvn", showing the progress window meanwhile.
// level has no effect. Returns the space saved in percent (negative when the
// output is larger), 0 for a short stored input, kCompressRefused when it
// wrote nothing. The output is written in full under a name of its own and
// only then takes the output path, replacing whatever stood there (a file, a
// link, a named pipe) as a directory entry. A write that fails raises
// platform::TStreamWriteException, as every stream write does, and leaves
// the output path as it was.
std::int32_t CompressFile(const std::string& source, const std::string& destinationBase,
                          std::int32_t level);

}  // namespace codec
