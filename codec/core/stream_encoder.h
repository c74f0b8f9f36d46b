#pragma once
// The whole codec stream of an input, in memory: the stored form (one raw
// block, no passes) for inputs shorter than kMinPassInput, the multi-pass
// stream from there on. CompressFile writes the same bytes to its file.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/core/compression_run.h"
#include "codec/core/stream_format.h"

namespace codec {

// Bytes the stored form adds before the input: the header, DataLength and
// the RawMarker.
constexpr int kStoredFormPrefixSize = kHeaderSize + kDataLengthSize + 1;

std::array<std::uint8_t, kHeaderSize> EncodeCodecHeader(int passCount, std::int32_t blockSize);

// Everything of the stored form of an inputLength-byte input but the input.
std::array<std::uint8_t, kStoredFormPrefixSize> EncodeStoredFormPrefix(std::int32_t inputLength);

// The passes run on threadCount threads, the caller's included; the stream
// is the same for every count.
// REQUIRES: input.size() <= kMaxPassInputLength.
std::vector<std::uint8_t> EncodeCodecStream(std::span<const std::uint8_t> input,
                                            const ProgressSink& progress = {},
                                            int threadCount = DefaultThreadCount());

}  // namespace codec
