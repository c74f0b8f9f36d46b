#pragma once
// Hands out the blocks of a pass to the members of a team, a few at a time.
// Each member starts on a stretch of consecutive blocks of its own, the same
// share of the data in every pass: what it reads in one pass is then mostly
// what it wrote in the pass before, still in its own cache, and its takes
// touch a counter no other member uses. A member whose stretch is done helps
// the others with theirs, so the members still finish together.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

namespace codec {

class BlockDealer {
public:
    // Blocks a member takes at a time: small enough that the members finish
    // together, large enough that taking them costs nothing next to the work.
    static constexpr std::int32_t kBlocksPerTake = 2;

    // For members 0 .. members - 1. REQUIRES: members >= 1.
    explicit BlockDealer(int members);

    // Shares blocks 0 .. blocks - 1 out afresh. Call it while no member deals.
    void Reset(std::int32_t blocks);

    // Calls take(block) for each block this member is dealt, until none are
    // left anywhere; every block goes to exactly one caller.
    template <typename Take>
    void Deal(int member, Take&& take) {
        for (int k = 0; k < members_; ++k) {
            Stretch& stretch = stretches_[static_cast<std::size_t>((member + k) % members_)];
            for (;;) {
                const std::int32_t first = stretch.next.fetch_add(kBlocksPerTake, std::memory_order_relaxed);
                if (first >= stretch.end) break;
                const std::int32_t last = std::min(first + kBlocksPerTake, stretch.end);
                for (std::int32_t b = first; b < last; ++b) take(b);
            }
        }
    }

private:
    // Each on a cache line of its own: members take from their own stretch
    // without disturbing one another.
    struct alignas(64) Stretch {
        std::atomic<std::int32_t> next{0};
        std::int32_t end = 0;
    };

    int members_;
    std::unique_ptr<Stretch[]> stretches_;
};

}  // namespace codec
