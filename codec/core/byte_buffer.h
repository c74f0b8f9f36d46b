#pragma once
// The decoder's own bytes: a run of bytes whose new room is not cleared (the
// decoder writes every byte before it reads it back) and that grows in
// place where its memory allows, so that pages already touched stay and
// nothing is copied.

#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/core/buffer_memory.h"

namespace codec {

class ByteBuffer {
public:
    using value_type = std::uint8_t;
    using iterator = std::uint8_t*;
    using const_iterator = const std::uint8_t*;

    ByteBuffer() = default;
    explicit ByteBuffer(BufferMemory& memory) : memory_(&memory) {}
    // size bytes, not cleared. Throws std::bad_alloc.
    explicit ByteBuffer(std::size_t size, BufferMemory& memory = HeapMemory());
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    std::uint8_t* data() { return room_.bytes; }
    const std::uint8_t* data() const { return room_.bytes; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    iterator begin() { return room_.bytes; }
    iterator end() { return room_.bytes + size_; }
    const_iterator begin() const { return room_.bytes; }
    const_iterator end() const { return room_.bytes + size_; }

    std::size_t Capacity() const { return room_.capacity; }
    BufferMemory& Memory() const { return *memory_; }
    // The whole room, whatever the size: what a pass may write into.
    std::span<std::uint8_t> Room() { return {room_.bytes, room_.capacity}; }

    // Makes the room at least capacity bytes, keeping what it holds. Throws
    // std::bad_alloc and then leaves the buffer as it was.
    void Reserve(std::size_t capacity);

    // REQUIRES: size <= Capacity(). Bytes past the old size are as the
    // room held them.
    void SetSize(std::size_t size);

    friend bool operator==(const ByteBuffer& buffer, std::span<const std::uint8_t> bytes);

private:
    BufferMemory* memory_ = &HeapMemory();
    BufferMemory::Room room_;
    std::size_t size_ = 0;
};

}  // namespace codec
