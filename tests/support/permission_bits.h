#pragma once
// The permission bits of files, as the tests that keep or change them read
// them.
#include <sys/stat.h>

#include <string>

namespace qrvn_test {

// The file's permission bits (at most 07777), or ~0u when it cannot be seen.
inline unsigned PermissionBitsOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : ~0u;
}

inline bool IsOwnerWritable(const std::string& path) {
    const unsigned bits = PermissionBitsOf(path);
    return bits != ~0u && (bits & S_IWUSR) != 0;
}

}  // namespace qrvn_test
