#pragma once
// Low-gain passes: passes that save less than 10 percent. The run stops at
// the 60th; until then each one moves the progress bar on by LowGainStep
// (298 / 60 as a 32-bit float), so the bar shows how close the run is to that
// stop and never passes 97.

#include <bit>
#include <cstdint>

namespace codec {

constexpr int kLowGainLimit = 60;
constexpr long double kLowGainThreshold = 10.0L;
inline constexpr float LowGainStep = std::bit_cast<float>(std::uint32_t{0x409EEEEF});
constexpr long double kProgressScale = 300.0L;

// True when a pass from before to after bytes saves less than 10 percent,
// by the rule of SavedPercent. REQUIRES: before > 0.
bool IsLowGainPass(std::int32_t before, std::int32_t after);

// LowGainProgress after one more low-gain pass, rounded to a 32-bit float.
float AddLowGainStep(float lowGainProgress);

// The fraction given to the progress bar: LowGainProgress / 300, computed
// like SavedPercent and rounded to a 32-bit float.
float LowGainProgressValue(float lowGainProgress);

}  // namespace codec
