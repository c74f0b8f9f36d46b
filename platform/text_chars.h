#pragma once
// Texts are UTF-8; these count characters, not bytes, so that a cut never
// falls inside a character.
#include <cstdint>
#include <string>

namespace platform {

// Number of characters in text.
std::int64_t CharCount(const std::string& text);

// The first min(count, CharCount(text)) characters of text; "" when count
// is 0 or less.
std::string FirstChars(const std::string& text, std::int64_t count);

}  // namespace platform
