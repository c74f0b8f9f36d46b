#pragma once
// Where the decoder's buffers take their memory from: the C library's heap
// unless the caller gives memory of its own.

#include <cstddef>
#include <cstdint>

namespace codec {

class BufferMemory {
public:
    struct Room {
        std::uint8_t* bytes = nullptr;
        std::size_t capacity = 0;
    };

    // Room for at least capacity bytes in place of old (none when its bytes
    // are null), holding what old held. Throws std::bad_alloc and then
    // leaves old as it was.
    virtual Room Grow(Room old, std::size_t capacity) = 0;
    virtual void Release(Room room) noexcept = 0;

protected:
    ~BufferMemory() = default;
};

// The C library's heap.
BufferMemory& HeapMemory();

}  // namespace codec
