#pragma once
#include <string>

namespace platform {

// Removes the directory entry at path: a file, read-only or not, a link
// (not what it points to) or a named pipe. Returns true when nothing of that
// name is left (also when there was nothing). A directory is never removed.
bool RemoveFile(const std::string& path);

}  // namespace platform
