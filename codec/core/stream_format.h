#pragma once
// The codec stream: a 9-byte CodecHeader, then the PassRecord of the last
// pass, which runs to the end of the file. All integers are little-endian.
//
//   CodecHeader   Signature int32 | PassCount uint8 | BlockSize int32
//   PassRecord    DataLength int32 | floor(D / n) BlockRecords | Tail (D mod n bytes)
//   BlockRecord   raw:     RawMarker 0 | n block bytes
//                 pattern: EscapeByte E (1..255) | PatternLength L | Pattern (L bytes) | Body
//
// A Body byte equal to E stands for the L Pattern bytes; every other byte
// stands for itself. The Body ends with the byte at which the decoded block
// reaches n bytes. Decoding pass k's record yields pass k-1's record; pass 1's
// yields the file. codec/FORMAT.md describes it whole, with the packed file
// around it and what the decoder accepts.

#include <cstdint>

namespace codec {

constexpr std::int32_t kSignature = 0x004B5651;  // bytes 51 56 4B 00, "QVK\0"
constexpr int kSignatureSize = 4;
constexpr int kHeaderSize = 9;
constexpr int kDataLengthSize = 4;
constexpr std::uint8_t kRawMarker = 0;

// Inputs shorter than this are kept in the StoredForm: one raw block, no passes.
constexpr std::int32_t kMinPassInput = 100;
constexpr std::int32_t kBlockSizeSmall = 100;
// Inputs of this length or more are cut into blocks of kBlockSizeLarge.
constexpr std::int32_t kLargeInputThreshold = 2600;
constexpr std::int32_t kBlockSizeLarge = 2600;

constexpr int kMaxPassCount = 255;
// PatternLengths the decoder can take (the encoder writes 2, 4, 8, 16, 32).
constexpr int kMaxDecodablePatternLength = 127;

struct CodecHeader {
    std::int32_t signature = kSignature;
    std::uint8_t passCount = 0;
    std::int32_t blockSize = 0;
};

// Block size of a multi-pass run over an input of inputLength >= kMinPassInput bytes.
constexpr std::int32_t BlockSizeFor(std::int64_t inputLength) {
    return inputLength < kLargeInputThreshold ? kBlockSizeSmall : kBlockSizeLarge;
}

}  // namespace codec
