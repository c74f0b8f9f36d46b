#include "change_file_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {
// For file systems without a no-replace rename: a hard link cannot replace
// an existing name either.
bool LinkThenUnlink(const std::string& oldPath, const std::string& newPath) {
    if (link(oldPath.c_str(), newPath.c_str()) != 0) return false;
    if (unlink(oldPath.c_str()) != 0) {
        unlink(newPath.c_str());
        return false;
    }
    return true;
}
}  // namespace

bool ChangeFileName(const std::string& oldPath, const std::string& newPath) {
    // A plain rename would silently replace a file of the new name.
    if (renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return LinkThenUnlink(oldPath, newPath);
    return false;
}

}  // namespace platform
