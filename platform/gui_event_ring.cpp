/*
 * Post appends at (head + count) mod capacity or overwrites a waiting action from the same source
 * in place; Take removes from head and advances it modulo capacity.
 */
#include "gui_event_ring.h"

namespace platform {

bool GuiEventRing::Post(const TEvent& event) {
    if (event.id == kGadgetAction) {
        for (std::size_t i = 0; i < count_; ++i) {
            // Scans from oldest to newest: with head 250 and count 10, slots 250..255 and then
            // 0..3 are checked.
            TEvent& waiting = events_[(head_ + i) % kCapacity];
            if (waiting.id == kGadgetAction && waiting.source == event.source) {
                waiting = event;
                return true;
            }
        }
    }
    // The merge is tried before this check, so a repeated action still lands when the ring is
    // full.
    if (count_ == kCapacity) return false;
    events_[(head_ + count_) % kCapacity] = event;
    ++count_;
    return true;
}

std::optional<TEvent> GuiEventRing::Take() {
    if (count_ == 0) return std::nullopt;
    const TEvent event = events_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return event;
}

}  // namespace platform
