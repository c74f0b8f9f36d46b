#include "codec/core/low_gain.h"

#include "codec/core/saving_percent.h"

namespace codec {

bool IsLowGainPass(std::int32_t before, std::int32_t after) {
    return SavedPercent(before, after) < kLowGainThreshold;
}

float AddLowGainStep(float lowGainProgress) {
    // The exact sum fits a long double, so this is one rounding to float.
    return static_cast<float>(static_cast<long double>(lowGainProgress) + LowGainStep);
}

float LowGainProgressValue(float lowGainProgress) {
    return static_cast<float>(static_cast<long double>(lowGainProgress) / kProgressScale);
}

}  // namespace codec
