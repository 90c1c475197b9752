/*
 * Turns a parameter's plain value into the setting the audio thread reads. A table of member
 * pointers, indexed by parameter, picks the atomic to write, and the parameter table says whether
 * the value is stored as it is or selects a step. The pointer table is checked at compile time, so
 * its rows must follow the order of EParams.
 */
#include "EqualizerParams.h"

#include <cmath>

namespace
{
using Setting = std::atomic<double> SharedEqualizerSettings::*;

// The setting each parameter drives, in parameter order; null for the bypass, which the
// processing reads itself.
constexpr std::array<Setting, kNumParams> kSettingOf{&SharedEqualizerSettings::mGainL,
                                                     &SharedEqualizerSettings::mFreqL,
                                                     &SharedEqualizerSettings::mGainM,
                                                     &SharedEqualizerSettings::mFreqM,
                                                     &SharedEqualizerSettings::mGainH,
                                                     &SharedEqualizerSettings::mFreqH,
                                                     &SharedEqualizerSettings::mLowCutFreq,
                                                     &SharedEqualizerSettings::mHighCutFreq,
                                                     nullptr,
                                                     &SharedEqualizerSettings::mQH,
                                                     &SharedEqualizerSettings::mQM,
                                                     &SharedEqualizerSettings::mQL};

// A row left out above would silently drive nothing.
consteval bool everyParameterButTheBypassDrivesASetting()
{
  // Entries missing at the end of the initializer become null and fail here too, since null is
  // accepted at the bypass index and nowhere else.
  for (int idx = 0; idx < kNumParams; ++idx)
    if ((kSettingOf[static_cast<std::size_t>(idx)] == nullptr) != (idx == kBypass)) return false;
  return true;
}
static_assert(everyParameterButTheBypassDrivesASetting());
} // namespace

void applyParameter(SharedEqualizerSettings& s, int paramIdx, double value)
{
  if (paramIdx < 0 || paramIdx >= kNumParams) return;
  const auto idx = static_cast<std::size_t>(paramIdx);
  const Setting setting = kSettingOf[idx];
  // Must come before the steps test: the bypass has no steps either, and its null member pointer
  // would be dereferenced by the direct store.
  if (!setting) return;
  const std::span<const double> steps = kParameters[idx].stepValues;
  if (steps.empty())
  {
    (s.*setting).store(value, std::memory_order_relaxed);
    return;
  }
  const double step = std::trunc(value);
  // Tested before the cast, since converting a negative or too large double to an index is
  // undefined. NaN fails both comparisons; -0.5 truncates to -0.0 and selects step 0.
  if (step >= 0.0 && step < static_cast<double>(steps.size()))
    (s.*setting).store(steps[static_cast<std::size_t>(step)], std::memory_order_relaxed);
}
