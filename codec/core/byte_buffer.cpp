#include "codec/core/byte_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace codec {

namespace {

class Heap final : public BufferMemory {
public:
    // realloc extends a large block in place, or moves its pages without
    // copying them.
    Room Grow(Room old, std::size_t, std::size_t capacity) override {
        void* grown = std::realloc(old.bytes, capacity);
        if (grown == nullptr) throw std::bad_alloc();
        return {static_cast<std::uint8_t*>(grown), capacity};
    }
    void Release(Room room) noexcept override { std::free(room.bytes); }
};

}  // namespace

BufferMemory& HeapMemory() {
    static Heap heap;
    return heap;
}

ByteBuffer::ByteBuffer(std::size_t size, BufferMemory& memory) : memory_(&memory) {
    Reserve(size, 0);
    size_ = size;
}

ByteBuffer::~ByteBuffer() { memory_->Release(room_); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : memory_(other.memory_),
      room_(std::exchange(other.room_, {})),
      size_(std::exchange(other.size_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        memory_->Release(room_);
        memory_ = other.memory_;
        room_ = std::exchange(other.room_, {});
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void ByteBuffer::Reserve(std::size_t capacity, std::size_t kept) {
    assert(kept <= room_.capacity);
    if (capacity <= room_.capacity) return;
    room_ = memory_->Grow(room_, kept, capacity);
    size_ = std::min(size_, kept);
}

void ByteBuffer::SetSize(std::size_t size) {
    assert(size <= room_.capacity);
    size_ = size;
}

bool operator==(const ByteBuffer& buffer, std::span<const std::uint8_t> bytes) {
    return buffer.size() == bytes.size() &&
           (bytes.empty() || std::memcmp(buffer.data(), bytes.data(), bytes.size()) == 0);
}

}  // namespace codec
