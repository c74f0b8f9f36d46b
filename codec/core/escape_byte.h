#pragma once
// The escape byte of a block: the smallest value from 1 to 255 that does not
// occur in it. Value 0 is never taken, since it marks raw records.

#include <array>
#include <cstdint>
#include <span>

namespace codec {

// Entry b is 1 when byte value b occurs in the block; entry 256 stays 0 and
// ends the scan for a block that holds every value from 1 to 255.
using ByteSeenTable = std::array<std::uint8_t, 257>;

// Returned by PickEscapeByte when every value from 1 to 255 occurs: the block
// has no escape byte and is written raw.
constexpr int kNoEscapeByte = 256;

// Returned by EscapeByteByLookups when finding E would read more than allowed.
constexpr int kEscapeByteUnknown = -1;

// Returns E, 1..255, or kNoEscapeByte. Uses seen as scratch space.
int PickEscapeByte(std::span<const std::uint8_t> block, ByteSeenTable& seen);

// Sets entries 0..255 of seen to 0, ready for a block's bytes to be marked.
void ClearByteSeen(ByteSeenTable& seen);

// E for the block whose bytes seen marks: the first entry from 1 on that is 0.
int EscapeByteFromSeen(const ByteSeenTable& seen);

// E found by looking for 1, 2, 3 ... in the block in turn, up to the first
// that is missing: cheap when the small values occur early in the block or
// not at all. Returns kEscapeByteUnknown once the lookups of values found
// have read more than readBudget bytes.
int EscapeByteByLookups(std::span<const std::uint8_t> block, std::size_t readBudget);

}  // namespace codec
