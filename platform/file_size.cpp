/*
 * Reads the size through stat, which follows symbolic links, so a link to a regular file reports
 * its target's length.
 */
#include "file_size.h"

#include <sys/stat.h>

namespace platform {

std::int64_t SizeOfFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace platform
