#pragma once
// The toolkit's event queue: a ring of 256 events, oldest first.
//
// An event posted while 256 wait is dropped. A GadgetAction whose source
// already has a GadgetAction waiting is merged into the waiting one, which
// takes over its data and keeps its place. A WindowClose is never merged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

using GadgetId = std::uint64_t;
constexpr GadgetId kNoGadget = 0;

constexpr int kGadgetAction = 0x2001;
constexpr int kWindowClose = 0x4003;

struct TEvent {
    int id = 0;
    GadgetId source = kNoGadget;
};

class GuiEventRing {
public:
    static constexpr std::size_t kCapacity = 256;

    // Returns false when the event was dropped because the ring was full.
    bool Post(const TEvent& event);
    std::optional<TEvent> Take();
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

private:
    std::array<TEvent, kCapacity> events_{};
    std::size_t head_ = 0;   // index of the oldest event
    std::size_t count_ = 0;
};

}  // namespace platform
