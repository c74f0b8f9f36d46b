#pragma once
// Small helpers that build codec streams byte by byte, for tests that feed
// the decoder hand-made streams, good and bad.

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "tests/support/bytes.h"

namespace codec_test {

// The byte helpers of every test.
using namespace qrvn_test;

// The four bytes that begin every codec stream, written out once for all
// the tests: a test that took them from the codec would not see them change.
inline const Bytes kSignatureBytes{0x51, 0x56, 0x4B, 0x00};

// The first count bytes of the signature, for streams that end within it.
inline Bytes SignatureStart(std::size_t count) {
    return Bytes(kSignatureBytes.begin(), kSignatureBytes.begin() + static_cast<std::ptrdiff_t>(count));
}

inline Bytes Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

inline Bytes Header(int passCount, std::int32_t blockSize) {
    return Concat({kSignatureBytes, Bytes{static_cast<std::uint8_t>(passCount)}, Int32(blockSize)});
}

inline Bytes Stream(int passCount, std::int32_t blockSize, const Bytes& record) {
    return Concat({Header(passCount, blockSize), record});
}

// DataLength, then the BlockRecords and Tail given.
inline Bytes Record(std::int32_t dataLength, std::initializer_list<Bytes> parts) {
    return Concat({Int32(dataLength), Concat(parts)});
}

inline Bytes RawBlock(const Bytes& block) { return Concat({Bytes{0x00}, block}); }

inline Bytes PatternBlock(std::uint8_t escape, const Bytes& pattern, const Bytes& body) {
    return Concat({Bytes{escape, static_cast<std::uint8_t>(pattern.size())}, pattern, body});
}

// The stored form of a file too short for passes: one pass of one raw
// block, as long as the file.
inline Bytes StoredForm(const Bytes& file) {
    const auto length = static_cast<std::int32_t>(file.size());
    return Stream(1, length, Record(length, {RawBlock(file)}));
}

// One pass over data that writes every full block raw.
inline Bytes RawPass(const Bytes& data, std::int32_t blockSize) {
    const std::size_t n = static_cast<std::size_t>(blockSize);
    Bytes record = Int32(static_cast<std::int32_t>(data.size()));
    std::size_t at = 0;
    for (; at + n <= data.size(); at += n) {
        record.push_back(0x00);
        record.insert(record.end(), data.begin() + at, data.begin() + at + n);
    }
    record.insert(record.end(), data.begin() + at, data.end());
    return record;
}

// One pass over data that writes each full block in the pattern form for
// the given pattern, greedily left to right, with the smallest escape byte
// the block lacks; a block without that byte or without an occurrence
// stays raw. A plain model of a pass, with no search for the pattern.
inline Bytes PatternPass(const Bytes& data, std::int32_t blockSize, const Bytes& pattern) {
    const std::size_t n = static_cast<std::size_t>(blockSize);
    const std::size_t L = pattern.size();
    Bytes record = Int32(static_cast<std::int32_t>(data.size()));
    std::size_t at = 0;
    for (; at + n <= data.size(); at += n) {
        const auto block = data.begin() + static_cast<std::ptrdiff_t>(at);
        bool seen[256] = {};
        for (std::size_t i = 0; i < n; ++i) seen[block[i]] = true;
        int escape = 1;
        while (escape < 256 && seen[escape]) ++escape;
        Bytes body;
        bool found = false;
        for (std::size_t i = 0; i < n;) {
            if (L > 0 && i + L <= n && std::equal(pattern.begin(), pattern.end(), block + i)) {
                body.push_back(static_cast<std::uint8_t>(escape));
                found = true;
                i += L;
            } else {
                body.push_back(block[i++]);
            }
        }
        if (escape < 256 && found) {
            const Bytes form = PatternBlock(static_cast<std::uint8_t>(escape), pattern, body);
            record.insert(record.end(), form.begin(), form.end());
        } else {
            record.push_back(0x00);
            record.insert(record.end(), block, block + static_cast<std::ptrdiff_t>(n));
        }
    }
    record.insert(record.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.end());
    return record;
}

}  // namespace codec_test
