#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Length of the file at path in bytes, or -1 when it cannot be had (no such
// file, or not a regular file).
std::int64_t SizeOfFile(const std::string& path);

}  // namespace platform
