#include "codec/core/saving_percent.h"

#include <limits>

namespace codec {

// long double must be the extended format: the rounding after each step is
// part of the result.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the saving needs a floating-point type with a 64-bit significand");

namespace {
constexpr long double kHundred = 100.0L;
// The lowest float above INT32_MIN: a result never reaches that value.
constexpr float kLowestResult = -2147483520.0f;
}  // namespace

long double SavedPercent(std::int64_t before, std::int64_t after) {
    // Three roundings, in this order.
    const long double quotient = kHundred / static_cast<long double>(before);
    const long double product = quotient * static_cast<long double>(after);
    return kHundred - product;
}

std::int32_t SavedPercentResult(std::int64_t before, std::int64_t after) {
    if (before <= 0) return 0;
    const auto rounded = static_cast<float>(SavedPercent(before, after));
    if (!(rounded > kLowestResult)) return static_cast<std::int32_t>(kLowestResult);
    return static_cast<std::int32_t>(rounded);  // truncates toward zero
}

}  // namespace codec
