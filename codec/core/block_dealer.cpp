#include "codec/core/block_dealer.h"

#include <cassert>

namespace codec {

BlockDealer::BlockDealer(int members)
    : members_(members), stretches_(std::make_unique<Stretch[]>(static_cast<std::size_t>(members))) {
    assert(members >= 1);
}

void BlockDealer::Reset(std::int32_t blocks) {
    // Member k gets blocks k x blocks / members up to the next member's first.
    std::int32_t first = 0;
    for (int k = 0; k < members_; ++k) {
        const auto end = static_cast<std::int32_t>(static_cast<std::int64_t>(blocks) * (k + 1) / members_);
        Stretch& stretch = stretches_[static_cast<std::size_t>(k)];
        stretch.next.store(first, std::memory_order_relaxed);
        stretch.end = end;
        first = end;
    }
}

}  // namespace codec
