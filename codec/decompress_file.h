#pragma once
#include <cstdint>
#include <string>

namespace codec {

// Restores the file held in the codec stream at source and writes it to
// destination, showing the progress window meanwhile. Returns 0 on success
// and a negative value on failure, in which case no destination file is
// created or changed (see the constants for the failures).
std::int32_t DecompressFile(const std::string& source, const std::string& destination);

}  // namespace codec
