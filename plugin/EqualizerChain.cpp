/*
 * Converts the equalizer's settings into filter settings for each stage and supplies the
 * saturation, bypass and state-reset helpers that work around those filters.
 */
#include "EqualizerChain.h"

#include <algorithm>
#include <cmath>

namespace
{
double limitedFc(double frequency, double sampleRate)
{
  return std::min(frequency / sampleRate, kMaxFc);
}
} // namespace

StageSettings deriveStages(const EqualizerSettings& s, double fs)
{
  StageSettings stages{};
  stages[kStagePeakL] = {kPeak, limitedFc(s.mFreqL, fs), s.mQL, s.mGainL};
  stages[kStagePeakM] = {kPeak, limitedFc(s.mFreqM, fs), s.mQM, s.mGainM};
  stages[kStagePeakH] = {kPeak, limitedFc(s.mFreqH, fs), s.mQH, s.mGainH};
  // The cuts use a fixed Q of 1, and their gain of 0 has no effect on these types.
  stages[kStageLowCut] = {kHighpass, limitedFc(s.mLowCutFreq, fs), 1.0, 0.0};
  stages[kStageHighCut] = {kLowpass, limitedFc(s.mHighCutFreq, fs), 1.0, 0.0};
  // The companion follows the high peak an octave lower with a third of its gain: 8000 Hz at +6 dB
  // adds 4000 Hz at +2 dB.
  stages[kStageCompanionH] = {kPeak, limitedFc(s.mFreqH * 0.5, fs), 0.5, s.mGainH / 3.0};
  return stages;
}

double saturate(double x)
{
  // One exponential and two selects instead of two branches on the sign of audio.
  const bool positive = x > 0.0;
  // The exponent is never above zero, so e stays within 0..1 and cannot overflow.
  const double e = std::exp(positive ? -x : x);
  return positive ? 1.0 - e : e - 1.0;
}

bool isBypassed(double bypassValue)
{
  return std::trunc(bypassValue) == 1.0;
}

void clearNonFiniteState(Biquad& section)
{
  if (!std::isfinite(section.z1) || !std::isfinite(section.z2))
  {
    section.z1 = 0.0;
    section.z2 = 0.0;
  }
}
