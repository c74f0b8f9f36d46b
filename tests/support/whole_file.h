#pragma once
// A file's bytes read or written whole, in a std::string or a byte vector.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qrvn_test {

// Every byte of the file, or nothing when it cannot be read.
template <typename ByteString = std::string>
ByteString ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteString(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts bytes (anything with data() and size() of one-byte elements) in the
// file, in place of what it held.
template <typename ByteString>
void WriteWholeFile(const std::filesystem::path& path, const ByteString& bytes) {
    static_assert(sizeof(*bytes.data()) == 1);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qrvn_test
