#include "duplicate_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "remove_file.h"
#include "t_stream.h"

namespace platform {

namespace {

// Only the owner may open the copy while it is being written.
constexpr unsigned kPermissionsWhileCopying = 0600;

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether removing the entry at destination would take the source file
// with it: the destination is the source's own name, or its only one.
bool RemovalWouldTakeTheSource(const std::string& source, const struct stat& sourceFile,
                               const std::string& destination) {
    struct stat entry {};
    if (lstat(destination.c_str(), &entry) != 0 || IdentityOf(entry) != IdentityOf(sourceFile)) return false;
    if (entry.st_nlink <= 1) return true;
    struct stat sourceFolder {}, destinationFolder {};
    if (stat(FolderOf(source).c_str(), &sourceFolder) != 0 ||
        stat(FolderOf(destination).c_str(), &destinationFolder) != 0) {
        return true;
    }
    return IdentityOf(sourceFolder) == IdentityOf(destinationFolder) && NameOf(source) == NameOf(destination);
}

bool CopyEveryByte(TStream& in, TStream& out) {
    std::array<std::uint8_t, kDuplicatePieceSize> piece;
    try {
        while (!in.Eof()) {
            const std::size_t got = in.ReadBytes(piece.data(), piece.size());
            if (got == 0) break;  // the source shrank since it was opened
            out.WriteBytes(piece.data(), got);
        }
        out.Close();
    } catch (const TStreamReadException&) {
        return false;
    } catch (const TStreamWriteException&) {
        return false;
    }
    return true;
}

}  // namespace

bool DuplicateFile(const std::string& source, const std::string& destination) {
    auto in = TStream::OpenFile(source, "rb");
    struct stat sourceFile {};
    if (in == nullptr || stat(source.c_str(), &sourceFile) != 0) return false;
    // A file is never copied onto itself.
    if (RemovalWouldTakeTheSource(source, sourceFile, destination) || !RemoveFile(destination)) return false;
    auto out = TStream::CreateNewFile(destination, kPermissionsWhileCopying);
    if (out == nullptr) return false;
    if (!CopyEveryByte(*in, *out)) {
        out.reset();
        unlink(destination.c_str());
        return false;
    }
    chmod(destination.c_str(), (sourceFile.st_mode & 0777) | S_IWUSR);
    return true;
}

}  // namespace platform
