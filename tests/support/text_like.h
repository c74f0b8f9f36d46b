#pragma once
// Text of a few words drawn at random, with a line end now and then: it
// repeats the way text does, so the codec finds patterns in it pass after
// pass. The same on every platform for a seed (mt19937's output is fixed by
// the standard).

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace qrvn_test {

inline std::string TextLike(std::size_t size, std::uint32_t seed) {
    static const char* const kWords[] = {"the", "file", "packed", "block", "pattern", "escape",
                                        "of", "and", "a", "Compress", "restore", "byte", "QRVN"};
    std::mt19937 generator(seed);
    std::string text;
    while (text.size() < size) {
        text += kWords[generator() % std::size(kWords)];
        text += generator() % 11 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return text;
}

}  // namespace qrvn_test
