// The dealer gives every block of a pass to exactly one member, whoever
// comes to deal, and starts each member on its own share.

#include "codec/core/block_dealer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using codec::BlockDealer;

// How often each block was dealt, when the given members deal side by side.
std::vector<int> DealtCounts(BlockDealer& dealer, std::int32_t blocks, const std::vector<int>& members) {
    std::vector<std::atomic<int>> dealt(static_cast<std::size_t>(blocks));
    dealer.Reset(blocks);
    std::vector<std::thread> threads;
    for (const int member : members) {
        threads.emplace_back([&dealer, &dealt, member] {
            dealer.Deal(member, [&](std::int32_t b) { dealt[static_cast<std::size_t>(b)].fetch_add(1); });
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::vector<int> counts;
    for (const auto& count : dealt) counts.push_back(count.load());
    return counts;
}

TEST(BlockDealerTest, EveryBlockGoesToExactlyOneMember) {
    struct Case {
        int members;
        std::int32_t blocks;
        std::vector<int> dealing;  // the members that come to deal
    };
    const Case cases[] = {
        {1, 1, {0}},
        {3, 301, {0, 1, 2}},
        {3, 2, {0, 1, 2}},       // fewer blocks than members
        {8, 1000, {0, 1, 2, 3, 4, 5, 6, 7}},
        {4, 97, {2}},            // the others never come: one member does it all
        {4, 97, {0, 3}},
    };
    for (const Case& c : cases) {
        BlockDealer dealer(c.members);
        // Twice over: a reset shares the blocks out afresh.
        for (int round = 0; round < 2; ++round) {
            const std::vector<int> counts = DealtCounts(dealer, c.blocks, c.dealing);
            for (std::int32_t b = 0; b < c.blocks; ++b) {
                ASSERT_EQ(counts[static_cast<std::size_t>(b)], 1)
                    << c.members << " members, " << c.blocks << " blocks, block " << b << ", round " << round;
            }
        }
    }
}

TEST(BlockDealerTest, EachMemberStartsOnItsOwnShareInBlockOrder) {
    BlockDealer dealer(4);
    dealer.Reset(100);
    // Member 0 alone: its share, then the next members' shares, in order.
    std::vector<std::int32_t> first;
    dealer.Deal(0, [&](std::int32_t b) { first.push_back(b); });
    ASSERT_EQ(first.size(), 100u);
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], static_cast<std::int32_t>(k));
    // Nothing is left for a member that comes late.
    int late = 0;
    dealer.Deal(3, [&](std::int32_t) { ++late; });
    EXPECT_EQ(late, 0);

    // Member 2 alone, on fresh shares, starts at a half.
    dealer.Reset(100);
    std::vector<std::int32_t> dealt;
    dealer.Deal(2, [&](std::int32_t b) { dealt.push_back(b); });
    ASSERT_EQ(dealt.size(), 100u);
    EXPECT_EQ(dealt.front(), 50);
    EXPECT_EQ(dealt[24], 74);
    EXPECT_EQ(dealt[25], 75);  // then member 3's share
    EXPECT_EQ(dealt[50], 0);   // then member 0's
}

}  // namespace
