#pragma once
// Space saved in percent, 100 - (100 / before) x after, computed the one way
// that gives the same answer on every machine: in binary floating point with
// a 64-bit significand, rounding to nearest after each operation, division
// first. Passes whose exact saving is 10 percent fall on either side of the
// low-gain threshold by this rule (1000 -> 900 does not count as low gain,
// 3000 -> 2700 does), and so does the result of CompressFile.

#include <cstdint>

namespace codec {

// REQUIRES: before > 0.
long double SavedPercent(std::int64_t before, std::int64_t after);

// The result of a run: SavedPercent rounded to a 32-bit float, then truncated
// toward zero; never below -2147483520, so INT32_MIN stays free.
// before <= 0 (an empty source) gives 0.
std::int32_t SavedPercentResult(std::int64_t before, std::int64_t after);

}  // namespace codec
