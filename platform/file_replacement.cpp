#include "file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

namespace platform {

namespace {

constexpr int kNameAttempts = 16;
constexpr std::size_t kRandomLetters = 6;

// A hidden name beside destination that no one else uses: ".name.XXXXXX",
// or ".XXXXXX" when the destination's own name is too long to take in.
std::string PrivateNameBeside(const std::string& destination, std::mt19937_64& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t slash = destination.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : destination.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    if (name.size() + kRandomLetters + 2 > NAME_MAX) name.clear();
    std::string letters;
    for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kLetters[random() % (sizeof kLetters - 1)];
    return folder + "." + name + (name.empty() ? "" : ".") + letters;
}

int PermissionsOfRegularFileAt(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int>(info.st_mode & 0777);
}

}  // namespace

std::unique_ptr<FileReplacement> FileReplacement::Begin(const std::string& destination) {
    if (destination.empty() || destination.back() == '/') return nullptr;
    const int replaced = PermissionsOfRegularFileAt(destination);
    // The new bytes are no more readable while written than the file they
    // replace.
    const unsigned permissions = replaced >= 0 ? static_cast<unsigned>(replaced) : TStream::kNewFilePermissions;
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string privatePath = PrivateNameBeside(destination, random);
        auto stream = TStream::CreateNewFile(privatePath, permissions);
        if (stream != nullptr) {
            return std::unique_ptr<FileReplacement>(
                new FileReplacement(destination, std::move(privatePath), std::move(stream), replaced));
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

FileReplacement::FileReplacement(std::string destination, std::string privatePath,
                                 std::unique_ptr<TStream> stream, int replacedPermissions)
    : destination_(std::move(destination)),
      privatePath_(std::move(privatePath)),
      stream_(std::move(stream)),
      replacedPermissions_(replacedPermissions) {}

FileReplacement::~FileReplacement() { RemovePrivateFile(); }

void FileReplacement::RemovePrivateFile() {
    if (!privateFileLeft_) return;
    stream_.reset();  // closes; a write error here is already being reported
    unlink(privatePath_.c_str());
    privateFileLeft_ = false;
}

bool FileReplacement::Commit() {
    try {
        stream_->Close();
    } catch (const TStreamWriteException&) {
        RemovePrivateFile();
        throw;
    }
    // The umask took bits off when the file was made; a file written over
    // in place would have kept them all.
    if (replacedPermissions_ >= 0) chmod(privatePath_.c_str(), static_cast<mode_t>(replacedPermissions_));
    if (std::rename(privatePath_.c_str(), destination_.c_str()) != 0) {
        RemovePrivateFile();
        return false;
    }
    privateFileLeft_ = false;
    return true;
}

}  // namespace platform
