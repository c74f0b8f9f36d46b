#include "codec/core/buffer_memory.h"

#include <cstdlib>
#include <new>

namespace codec {

namespace {

class Heap final : public BufferMemory {
public:
    // realloc extends a block in place where it can, and the C library
    // moves a large block's pages rather than copying them.
    Room Grow(Room old, std::size_t capacity) override {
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

}  // namespace codec
