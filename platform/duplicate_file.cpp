#include "duplicate_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

#include "file_size.h"
#include "t_stream.h"

namespace platform {

namespace {
// A named pipe or device would hold the copy up waiting for a peer, or never
// end; only regular files are copied, and only over a regular file.
bool IsRegularFileOrNothing(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}
}  // namespace

bool DuplicateFile(const std::string& source, const std::string& destination) {
    if (SizeOfFile(source) < 0 || !IsRegularFileOrNothing(destination)) return false;
    auto in = TStream::OpenFile(source, "rb");
    if (in == nullptr) return false;
    auto out = TStream::OpenFile(destination, "wb");
    if (out == nullptr) return false;
    std::array<std::uint8_t, kDuplicatePieceSize> piece;
    try {
        while (!in->Eof()) {
            const std::size_t got = in->ReadBytes(piece.data(), piece.size());
            if (got == 0) break;  // the source shrank since it was opened
            out->WriteBytes(piece.data(), got);
        }
        out->Close();
    } catch (const TStreamWriteException&) {
        return false;
    }
    in->Close();
    return true;
}

}  // namespace platform
