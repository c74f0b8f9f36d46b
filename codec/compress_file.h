#pragma once
#include <cstdint>
#include <string>

namespace codec {

// Compresses the file at source into a codec stream written to
// destinationBase + ".qorvn", showing the progress window meanwhile.
// level has no effect. Returns the space saved in percent (negative when the
// output is larger), 0 for a short stored input.
std::int32_t CompressFile(const std::string& source, const std::string& destinationBase,
                          std::int32_t level);

}  // namespace codec
