/*
 * Keeps a byte run whose room comes from a BufferMemory. Construction and Reserve grow the room
 * through it, SetSize moves the size within the room, and destruction or move assignment hands the
 * room back.
 */
#include "codec/core/byte_buffer.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace codec {

ByteBuffer::ByteBuffer(std::size_t size, BufferMemory& memory) : memory_(&memory) {
    Reserve(size);
    size_ = size;
}

ByteBuffer::~ByteBuffer() { memory_->Release(room_); }

// The source keeps its memory but is left with an empty room and size 0.
ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : memory_(other.memory_),
      room_(std::exchange(other.room_, {})),
      size_(std::exchange(other.size_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    // Without this check, a self-move would release the room and then keep using it.
    if (this != &other) {
        memory_->Release(room_);
        memory_ = other.memory_;
        room_ = std::exchange(other.room_, {});
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void ByteBuffer::Reserve(std::size_t capacity) {
    // Only grows; a smaller capacity leaves the room as it is.
    if (capacity > room_.capacity) room_ = memory_->Grow(room_, capacity);
}

void ByteBuffer::SetSize(std::size_t size) {
    assert(size <= room_.capacity);
    size_ = size;
}

bool operator==(const ByteBuffer& buffer, std::span<const std::uint8_t> bytes) {
    // The empty case skips memcmp, which must not be given a null pointer even for zero bytes.
    return buffer.size() == bytes.size() &&
           (bytes.empty() || std::memcmp(buffer.data(), bytes.data(), bytes.size()) == 0);
}

}  // namespace codec
