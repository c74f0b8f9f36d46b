#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Copies the file at source to destination (created or emptied) in pieces of
// up to kDuplicatePieceSize bytes. Returns true when every byte was copied;
// false when either file cannot be opened, either is something other than a
// regular file (a destination may also not exist yet), or a write fails. A write error
// does not leave this function; what was written so far stays on disk.
bool DuplicateFile(const std::string& source, const std::string& destination);

constexpr std::size_t kDuplicatePieceSize = 4096;

}  // namespace platform
