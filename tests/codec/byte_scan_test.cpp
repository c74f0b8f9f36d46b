// FindByte finds the first occurrence within count bytes, whatever the
// scan reads beyond them, and never reads past what it may read.

#include "codec/core/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/bytes.h"

namespace {

using codec::FindByte;
using namespace qrvn_test;

TEST(FindByteTest, FirstOccurrenceWithinCountOrCount) {
    struct Case {
        std::string name;
        std::size_t size;  // bytes of 0, then ...
        std::size_t at;    // ... value 9 here (when below size) ...
        std::size_t count;
        std::size_t expected;
    };
    const Case cases[] = {
        {"nothing to scan", 40, 3, 0, 0},
        {"first byte", 40, 0, 40, 0},
        {"in the first sixteen", 40, 15, 40, 15},
        {"just after them", 40, 16, 40, 16},
        {"in the short end", 40, 37, 40, 37},
        {"absent", 40, 40, 40, 40},
        {"past count, inside a read", 40, 12, 10, 10},
        {"at count", 40, 10, 10, 10},
        {"last byte of count", 40, 9, 10, 9},
        {"long scan", 1000, 999, 1000, 999},
    };
    for (const Case& c : cases) {
        Bytes bytes = Repeat(0, c.size);
        if (c.at < c.size) bytes[c.at] = 9;
        EXPECT_EQ(FindByte(bytes.data(), 9, c.count, bytes.size()), c.expected) << c.name;
        // With nothing readable beyond count.
        if (c.count > 0) {
            auto exact = std::make_unique<std::uint8_t[]>(c.count);
            std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.count), exact.get());
            EXPECT_EQ(FindByte(exact.get(), 9, c.count, c.count), c.expected) << c.name << ", exact";
        }
    }
}

}  // namespace
