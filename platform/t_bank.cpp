/*
 * Allocates and resizes the bank's memory and moves bytes between a bank and a stream or between
 * two banks; each transfer checks its range only by assertion, so offsets and counts must be in
 * range before the call.
 */
#include "t_bank.h"

#include <algorithm>
#include <cstring>

#include "t_stream.h"

namespace platform {

// A size of 0 or less still allocates one byte, while Size reports 0; a negative size counts as 0.
TBank::TBank(std::int64_t size)
    : bytes_(new std::uint8_t[static_cast<std::size_t>(std::max<std::int64_t>(size, 1))]),
      size_(std::max<std::int64_t>(size, 0)) {}

void TBank::Resize(std::int64_t size) {
    size = std::max<std::int64_t>(size, 0);
    // Resizing to the current size keeps the same block and its contents.
    if (size == size_) return;
    std::unique_ptr<std::uint8_t[]> grown(
        new std::uint8_t[static_cast<std::size_t>(std::max<std::int64_t>(size, 1))]);
    // Copies min(new, old) bytes: growing from 10 to 16 keeps all 10, and shrinking from 16 to 10
    // keeps the first 10; bytes past the old size stay uncleared.
    std::memcpy(grown.get(), bytes_.get(), static_cast<std::size_t>(std::min(size, size_)));
    bytes_ = std::move(grown);
    size_ = size;
}

std::int64_t TBank::Read(TStream& stream, std::int64_t offset, std::int64_t count) {
    assert(offset >= 0 && count >= 0 && offset + count <= size_);
    // Returns the count ReadBytes delivered, fewer than asked at the end of the file; bank bytes
    // past that count are left as they were.
    return static_cast<std::int64_t>(
        stream.ReadBytes(bytes_.get() + offset, static_cast<std::size_t>(count)));
}

std::int64_t TBank::Write(TStream& stream, std::int64_t offset, std::int64_t count) {
    assert(offset >= 0 && count >= 0 && offset + count <= size_);
    // WriteBytes writes every byte or throws, so returning count is exact.
    stream.WriteBytes(bytes_.get() + offset, static_cast<std::size_t>(count));
    return count;
}

void CopyBankBytes(const TBank& source, std::int64_t sourceOffset, TBank& destination,
                   std::int64_t destinationOffset, std::int64_t count) {
    assert(count >= 0 && sourceOffset >= 0 && sourceOffset + count <= source.Size());
    assert(destinationOffset >= 0 && destinationOffset + count <= destination.Size());
    // memcpy needs non-overlapping ranges, which two different banks provide.
    std::memcpy(destination.Data() + destinationOffset, source.Data() + sourceOffset,
                static_cast<std::size_t>(count));
}

}  // namespace platform
