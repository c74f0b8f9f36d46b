#include "remove_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
bool NothingNamed(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}
}  // namespace

bool RemoveFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) return false;
    // A read-only file goes like any other: clear the flag first.
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
    }
    unlink(path.c_str());
    return NothingNamed(path);
}

}  // namespace platform
