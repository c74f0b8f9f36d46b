#include "codec/page_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace codec {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// From this size on a room is made of whole large pages: a few large page
// faults cost less than hundreds of small ones.
constexpr std::size_t kLargeRoom = kLargePage / 8;

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

// length bytes of new pages. A large room starts on a large-page boundary,
// so that the system can back every large page of it with one of its own.
std::uint8_t* MapPages(std::size_t length, bool large) {
    const std::size_t mapped = large ? length + kLargePage : length;
    void* pages = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return nullptr;
    auto* start = static_cast<std::uint8_t*>(pages);
    if (large) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start);
        const std::size_t head = RoundUp(address, kLargePage) - address;
        if (head > 0) ::munmap(start, head);
        if (kLargePage - head > 0) ::munmap(start + head + length, kLargePage - head);
        start += head;
        ::madvise(start, length, MADV_HUGEPAGE);  // only advice: small pages work the same
    }
    return start;
}

class Pages final : public BufferMemory {
public:
    // A new room, into whose start the old room's pages are moved, whatever
    // was written to them: nothing is copied, and pages already touched are
    // not touched again.
    Room Grow(Room old, std::size_t capacity) override {
        static const auto kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const bool large = capacity >= kLargeRoom;
        const std::size_t length = RoundUp(capacity, large ? kLargePage : kPage);
        std::uint8_t* bytes = MapPages(length, large);
        if (bytes == nullptr) throw std::bad_alloc();
        if (old.bytes != nullptr &&
            ::mremap(old.bytes, old.capacity, old.capacity, MREMAP_MAYMOVE | MREMAP_FIXED, bytes) == MAP_FAILED) {
            ::munmap(bytes, length);
            throw std::bad_alloc();
        }
        return {bytes, length};
    }

    void Release(Room room) noexcept override {
        if (room.bytes != nullptr) ::munmap(room.bytes, room.capacity);
    }
};

}  // namespace

BufferMemory& PageMemory() {
    static Pages pages;
    return pages;
}

}  // namespace codec
