#pragma once
#include <string>

namespace platform {

// Makes the file at path writable by its owner, then deletes it. Returns
// true when no file of that name is left (also when there was none).
// A directory is never removed.
bool RemoveFile(const std::string& path);

}  // namespace platform
