#include "duplicate_file.h"

#include <array>
#include <cstdint>

#include "t_stream.h"

namespace platform {

bool DuplicateFile(const std::string& source, const std::string& destination) {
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
