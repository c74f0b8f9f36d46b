#include "codec/core/escape_byte.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/bytes.h"

namespace {

using codec::ByteSeenTable;
using codec::PickEscapeByte;
using namespace qrvn_test;

TEST(PickEscapeByteTest, SmallestAbsentValueFromOneUp) {
    struct Case {
        const char* name;
        Bytes block;
        int escape;
    };
    Bytes allBut255 = Distinct(255, 0);  // 0..254
    Bytes allBut255NoZero = Distinct(254, 1);
    Bytes oneToNine = Repeat(Distinct(9, 1), 11);
    oneToNine.push_back(0xFF);
    const Case cases[] = {
        {"zeros only", Repeat(0, 100), 1},
        {"value 0 is never taken", Distinct(100, 0), 100},
        {"1 to 9 but no 10", oneToNine, 10},
        {"every value but 255", Repeat(allBut255, 10), 255},
        {"every value but 255, no 0", Repeat(allBut255NoZero, 10), 255},
        {"at most 101 with 100 bytes", Distinct(100, 1), 101},
        {"every value from 1 to 255", Concat({Repeat(Distinct(255, 1), 10), Repeat(7, 50)}), 256},
        {"1 only in the last byte", Concat({Repeat(Distinct(254, 2), 10), Repeat(1, 1)}), 256},
        {"1 missing after every other value", Repeat(Distinct(254, 2), 10), 1},
    };
    ByteSeenTable seen{};
    for (const Case& c : cases) {
        EXPECT_EQ(PickEscapeByte(c.block, seen), c.escape) << c.name;
        // Lookups that may read as much as they need find the same value.
        EXPECT_EQ(codec::EscapeByteByLookups(c.block, SIZE_MAX), c.escape) << c.name;
    }
    // The table is scratch: a block after a full one still finds its value.
    EXPECT_EQ(PickEscapeByte(Repeat(1, 100), seen), 2);
}

TEST(EscapeByteByLookupsTest, GivesUpOnceItHasReadItsBudget) {
    // 1 to 9 each occur first at 100 x (value - 1); 10 is missing.
    Bytes block;
    for (int value = 1; value <= 9; ++value) {
        const Bytes stretch = Repeat(static_cast<std::uint8_t>(value), 100);
        block.insert(block.end(), stretch.begin(), stretch.end());
    }
    // Finding 1 to 9 reads 1 + 101 + ... + 801 = 3609 bytes.
    EXPECT_EQ(codec::EscapeByteByLookups(block, 3609), 10);
    EXPECT_EQ(codec::EscapeByteByLookups(block, 3608), codec::kEscapeByteUnknown);
    // A missing value is found whatever it reads.
    EXPECT_EQ(codec::EscapeByteByLookups(block, 0), codec::kEscapeByteUnknown);
    EXPECT_EQ(codec::EscapeByteByLookups(Repeat(7, 100), 0), 1);
    EXPECT_EQ(codec::EscapeByteByLookups({}, 0), 1);
}

}  // namespace
