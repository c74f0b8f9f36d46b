#pragma once
// Packed files as every build writes them: the three-byte prefix, then each
// byte of the codec stream shifted up by 0x9D. Written out here, not taken
// from the program, so that a change to either shows.
#include <string>

namespace qrvn_test {

// A codec stream wrapped as a packed file.
inline std::string PackedForm(const std::string& stream) {
    std::string packed("\x00\x01\x02", 3);
    for (char byte : stream) packed.push_back(static_cast<char>(static_cast<unsigned char>(byte) + 0x9D));
    return packed;
}

// "hello" packed, byte by byte: the prefix, then the stored form of "hello"
// shifted. A build that packs it otherwise, or cannot read it, cannot share
// files with the others.
inline const std::string kPackedHello(
    "\x00\x01\x02\xEE\xF3\xE8\x9D\x9E\xA2\x9D\x9D\x9D\xA2\x9D\x9D\x9D\x9D\x05\x02\x09\x09\x0C", 22);

}  // namespace qrvn_test
