#pragma once
// Byte buffer of the runtime: created with a size and not cleared, resizable
// with its contents kept, with little-endian peeks and pokes at any offset.
// Offsets are not checked beyond debug assertions: callers keep them in range.

#include <cassert>
#include <cstdint>
#include <memory>

namespace platform {

class TStream;

class TBank {
public:
    explicit TBank(std::int64_t size);

    std::int64_t Size() const { return size_; }
    // Keeps the first min(old, new) bytes; new bytes are not cleared.
    void Resize(std::int64_t size);

    std::uint8_t* Data() { return bytes_.get(); }
    const std::uint8_t* Data() const { return bytes_.get(); }

    std::uint8_t PeekByte(std::int64_t offset) const {
        assert(offset >= 0 && offset < size_);
        return bytes_[offset];
    }
    std::uint16_t PeekShort(std::int64_t offset) const {
        assert(offset >= 0 && offset + 2 <= size_);
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::int32_t PeekInt(std::int64_t offset) const {
        assert(offset >= 0 && offset + 4 <= size_);
        const std::uint32_t value = static_cast<std::uint32_t>(bytes_[offset]) |
                                    static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
                                    static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 |
                                    static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
        return static_cast<std::int32_t>(value);
    }
    void PokeByte(std::int64_t offset, int value) {
        assert(offset >= 0 && offset < size_);
        bytes_[offset] = static_cast<std::uint8_t>(value);
    }
    void PokeShort(std::int64_t offset, int value) {
        assert(offset >= 0 && offset + 2 <= size_);
        bytes_[offset] = static_cast<std::uint8_t>(value);
        bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void PokeInt(std::int64_t offset, std::int32_t value) {
        assert(offset >= 0 && offset + 4 <= size_);
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }

    // One read of up to count bytes from the stream into the buffer at
    // offset; returns the count read (fewer at the end of the file).
    std::int64_t Read(TStream& stream, std::int64_t offset, std::int64_t count);
    // One write of count bytes from the buffer at offset; raises
    // TStreamWriteException when they cannot be written.
    std::int64_t Write(TStream& stream, std::int64_t offset, std::int64_t count);

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::int64_t size_;
};

// One memory copy of count bytes between two different banks.
void CopyBankBytes(const TBank& source, std::int64_t sourceOffset, TBank& destination,
                   std::int64_t destinationOffset, std::int64_t count);

}  // namespace platform
