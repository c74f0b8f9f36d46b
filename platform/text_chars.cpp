#include "text_chars.h"

namespace platform {

namespace {
// Bytes 10xxxxxx continue a character; every other byte begins one. In a
// malformed text a stray continuation byte stays with the character before.
bool BeginsChar(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
}  // namespace

std::int64_t CharCount(const std::string& text) {
    std::int64_t count = 0;
    for (char byte : text) count += BeginsChar(byte) ? 1 : 0;
    return count;
}

std::string FirstChars(const std::string& text, std::int64_t count) {
    if (count <= 0) return {};
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (BeginsChar(text[i]) && seen++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace platform
