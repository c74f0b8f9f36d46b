#include "platform/gui_event_ring.h"

#include <gtest/gtest.h>

using platform::GuiEventRing;
using platform::kGadgetAction;
using platform::kWindowClose;
using platform::TEvent;

TEST(GuiEventRingTest, TakesOldestFirst) {
    GuiEventRing ring;
    ring.Post({kGadgetAction, 1});
    ring.Post({kWindowClose, 9});
    ring.Post({kGadgetAction, 2});
    EXPECT_EQ(ring.Take()->source, 1u);
    EXPECT_EQ(ring.Take()->source, 9u);
    EXPECT_EQ(ring.Take()->source, 2u);
    EXPECT_FALSE(ring.Take().has_value());
}

TEST(GuiEventRingTest, GadgetActionOfAWaitingSourceMergesAndKeepsItsPlace) {
    GuiEventRing ring;
    ring.Post({kGadgetAction, 1});
    ring.Post({kGadgetAction, 2});
    ring.Post({kGadgetAction, 1});
    ring.Post({kGadgetAction, 1});
    ASSERT_EQ(ring.Count(), 2u);
    EXPECT_EQ(ring.Take()->source, 1u);
    // Once taken, a further press queues a further run.
    ring.Post({kGadgetAction, 1});
    EXPECT_EQ(ring.Take()->source, 2u);
    EXPECT_EQ(ring.Take()->source, 1u);
}

TEST(GuiEventRingTest, WindowCloseIsNeverMergedNorMergedInto) {
    GuiEventRing ring;
    ring.Post({kWindowClose, 3});
    ring.Post({kWindowClose, 3});
    // A press from a gadget whose id a waiting close carries is a new event.
    ring.Post({kGadgetAction, 3});
    ASSERT_EQ(ring.Count(), 3u);
    EXPECT_EQ(ring.Take()->id, kWindowClose);
    EXPECT_EQ(ring.Take()->id, kWindowClose);
    EXPECT_EQ(ring.Take()->id, kGadgetAction);
}

TEST(GuiEventRingTest, EventPostedWhileFullIsDroppedButMergeStillWorks) {
    GuiEventRing ring;
    for (platform::GadgetId id = 1; id <= GuiEventRing::kCapacity; ++id) {
        EXPECT_TRUE(ring.Post({kGadgetAction, id}));
    }
    EXPECT_FALSE(ring.Post({kWindowClose, 999}));
    EXPECT_FALSE(ring.Post({kGadgetAction, 999}));
    EXPECT_TRUE(ring.Post({kGadgetAction, 5}));  // merged into the waiting press
    EXPECT_EQ(ring.Count(), GuiEventRing::kCapacity);
    for (platform::GadgetId id = 1; id <= GuiEventRing::kCapacity; ++id) {
        EXPECT_EQ(ring.Take()->source, id);
    }
    // Room again once one was taken.
    EXPECT_TRUE(ring.Post({kWindowClose, 999}));
    EXPECT_EQ(ring.Take()->source, 999u);
}

TEST(GuiEventRingTest, KeepsOrderAndMergesAcrossTheWrapOfItsStorage) {
    GuiEventRing ring;
    // Move the oldest slot near the end of the storage, then fill the ring
    // so that its contents wrap around.
    for (std::size_t i = 0; i < GuiEventRing::kCapacity - 3; ++i) {
        ring.Post({kWindowClose, 1});
        ring.Take();
    }
    for (platform::GadgetId id = 1; id <= GuiEventRing::kCapacity; ++id) {
        ASSERT_TRUE(ring.Post({kGadgetAction, id}));
    }
    EXPECT_TRUE(ring.Post({kGadgetAction, GuiEventRing::kCapacity}));  // lies past the wrap
    EXPECT_FALSE(ring.Post({kWindowClose, 1}));
    for (platform::GadgetId id = 1; id <= GuiEventRing::kCapacity; ++id) {
        ASSERT_EQ(ring.Take()->source, id);
    }
    EXPECT_TRUE(ring.Empty());
}
