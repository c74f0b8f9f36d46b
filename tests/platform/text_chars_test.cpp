/*
 * Checks that CharCount counts UTF-8 characters rather than bytes, and that FirstChars cuts text
 * only between whole characters. The counts tried fall below, at and above the length, and include
 * zero and negative ones.
 */
#include "platform/text_chars.h"

#include <gtest/gtest.h>

using platform::CharCount;
using platform::FirstChars;

namespace {

TEST(TextCharsTest, CountsCharactersNotBytes) {
    EXPECT_EQ(CharCount(""), 0);
    EXPECT_EQ(CharCount("abc"), 3);
    EXPECT_EQ(CharCount("\xC3\xA8"), 1);              // è
    EXPECT_EQ(CharCount("a\xE2\x82\xAC" "b"), 3);     // a€b
    EXPECT_EQ(CharCount("\xF0\x9F\x98\x80"), 1);      // one character beyond 16 bits
}

TEST(TextCharsTest, FirstCharsTakesWholeCharacters) {
    struct Case {
        std::string text;
        // Signed, so the cases can pass a negative count.
        std::int64_t count;
        std::string expected;
    };
    const Case cases[] = {
        {"report.txt", 6, "report"},
        {"report.txt", 10, "report.txt"},
        {"report.txt", 99, "report.txt"},
        {"report.txt", 0, ""},
        {"report.txt", -4, ""},
        {"", 3, ""},
        {"d\xC3\xA8j\xC3\xA0", 2, "d\xC3\xA8"},
        {"d\xC3\xA8j\xC3\xA0", 4, "d\xC3\xA8j\xC3\xA0"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        // Stray continuation bytes stay with the character before them.
        {"\x80\x80" "ab", 1, "\x80\x80" "a"},
        {"a\x80" "b", 1, "a\x80"},
    };
    // A count past the end gives the whole text and zero or less gives the empty text;
    // continuation bytes stay with the character before them, and bytes at the very start stay
    // with the first character.
    for (const Case& c : cases) {
        EXPECT_EQ(FirstChars(c.text, c.count), c.expected) << c.text << " / " << c.count;
    }
}

}  // namespace
