/*
 * Turns one parameter's plain value into the setting the processing reads. Gains are stored as
 * they come, indexes are looked up in a step table, and switches pick one of two Q values. Each
 * accepted change is a single relaxed store with no lock, so a concurrent reader gets either the
 * old or the new value.
 */
#include "EqualizerParams.h"

#include <cmath>

namespace
{
template <std::size_t N>
void setStep(std::atomic<double>& setting, const std::array<double, N>& steps, double value)
{
  const double index = std::trunc(value);
  // The range is tested while the value is still a double, since converting a negative, too large
  // or NaN value to size_t is undefined. -0.5 truncates to -0.0, which passes and selects step 0.
  if (index >= 0.0 && index < static_cast<double>(N))
    setting.store(steps[static_cast<std::size_t>(index)], std::memory_order_relaxed);
}

void setWidth(std::atomic<double>& setting, double value)
{
  // 1.9 truncates to 1 and selects the wide band; 2.0 and NaN match neither switch position.
  const double position = std::trunc(value);
  if (position == 1.0)
    setting.store(kWideQ, std::memory_order_relaxed);
  else if (position == 0.0)
    setting.store(kNarrowQ, std::memory_order_relaxed);
}
} // namespace

void applyParameter(SharedEqualizerSettings& s, int paramIdx, double value)
{
  constexpr auto relaxed = std::memory_order_relaxed;
  switch (paramIdx)
  {
  case kGainL:
    s.mGainL.store(value, relaxed);
    break;
  case kGainM:
    s.mGainM.store(value, relaxed);
    break;
  case kGainH:
    s.mGainH.store(value, relaxed);
    break;
  case kFreqL:
    setStep(s.mFreqL, kFreqLSteps, value);
    break;
  case kFreqM:
    setStep(s.mFreqM, kFreqMSteps, value);
    break;
  case kFreqH:
    setStep(s.mFreqH, kFreqHSteps, value);
    break;
  case kLCut:
    setStep(s.mLowCutFreq, kLowCutSteps, value);
    break;
  case kHCut:
    setStep(s.mHighCutFreq, kHighCutSteps, value);
    break;
  case kHiq:
    setWidth(s.mQH, value);
    break;
  case kMiq:
    setWidth(s.mQM, value);
    break;
  case kLiq:
    setWidth(s.mQL, value);
    break;
  default:
    // The processing reads the bypass parameter itself.
    break;
  }
}
