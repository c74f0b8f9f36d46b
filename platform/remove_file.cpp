#include "remove_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool RemoveFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) return false;
    // A read-only file goes like any other: removing a name asks nothing of
    // the file's own permission bits, and changing them would change every
    // other name of a hard-linked file too.
    if (unlink(path.c_str()) == 0) return true;
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace platform
