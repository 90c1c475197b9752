#pragma once

#include "EqualizerSettings.h"

#include <array>

// The equalizer's twelve parameters in index order, their step tables, and how a parameter's
// plain value becomes the setting the processing reads.
enum EParams
{
  kGainL = 0,
  kFreqL,
  kGainM,
  kFreqM,
  kGainH,
  kFreqH,
  kLCut,
  kHCut,
  kBypass,
  kHiq,
  kMiq,
  kLiq,
  kNumParams
};

// Index to frequency in Hz, from the highest step down.
inline constexpr std::array<double, 12> kFreqLSteps{500, 400, 330, 270, 220, 180,
                                                    140, 120, 100, 80,  60,  50};
inline constexpr std::array<double, 12> kFreqMSteps{3800, 3000, 2500, 2000, 1600, 1300,
                                                    1000, 900,  700,  600,  450,  380};
inline constexpr std::array<double, 12> kFreqHSteps{18000, 15000, 12000, 10000, 8000, 6500,
                                                    5000,  4000,  3400,  2700,  2200, 1800};
inline constexpr std::array<double, 6> kLowCutSteps{500, 320, 240, 160, 80, 10};
inline constexpr std::array<double, 6> kHighCutSteps{20000, 15000, 12000, 10000, 8000, 5000};

// The width switches: 1 is the wide band, 0 the narrow one.
inline constexpr double kWideQ = 1.4;
inline constexpr double kNarrowQ = 5.0;

// Stores the one setting that depends on parameter paramIdx, given its plain value. Table
// indexes and switches take the value truncated toward zero, so a host's 3.7 selects step 3.
// A value that truncates outside its table or a width other than 0 and 1 leaves the setting
// unchanged; the bypass and unknown indexes change nothing.
void applyParameter(SharedEqualizerSettings& settings, int paramIdx, double value);
