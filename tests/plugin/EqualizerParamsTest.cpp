/*
 * Checks how a raw parameter value becomes a stored setting and that the stored settings start out
 * consistent. The parameterized test runs one case at a time through applyParameter and reads back
 * the field that the case names. The plain tests then compare freshly built settings with those
 * made by applying the defaults, and hold the frequency tables against the limit kMaxFc.
 */
#include "EqualizerParams.h"
#include "EqualizerChain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <vector>

namespace
{
using Field = std::atomic<double> SharedEqualizerSettings::*;

struct ParamCase
{
  int paramIdx;
  double value;
  // A pointer to member lets one test body read back whichever atomic the case is about.
  Field field;
  // A value of -1.0 means the call must leave the field as the test body preset it.
  double expected;
};

class ApplyParameter : public testing::TestWithParam<ParamCase>
{
};

// Each case starts from settings that no table step or width holds, so any store shows.
TEST_P(ApplyParameter, StoresTheSettingOfTheTruncatedValue)
{
  const ParamCase& c = GetParam();
  SharedEqualizerSettings s;
  using S = SharedEqualizerSettings;
  for (Field f : {&S::mGainL, &S::mGainM, &S::mGainH, &S::mFreqL, &S::mFreqM, &S::mFreqH,
                  &S::mLowCutFreq, &S::mHighCutFreq, &S::mQH, &S::mQM, &S::mQL})
    (s.*f) = -1.0;
  applyParameter(s, c.paramIdx, c.value);
  EXPECT_EQ((s.*c.field).load(), c.expected) << "parameter " << c.paramIdx << " set to " << c.value;
}

using S = SharedEqualizerSettings;
// Fractions are cut, not rounded: 11.999 for kFreqL is step 11, 50 Hz, and 0.6 for kMiq is
// position 0, a Q of 5.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyParameter,
    testing::Values(
        ParamCase{kGainL, -15.37, &S::mGainL, -15.37}, ParamCase{kGainM, 16.0, &S::mGainM, 16.0},
        ParamCase{kGainH, 12.0, &S::mGainH, 12.0},
        // A host may set any value in range: 3.7 is step 3.
        ParamCase{kFreqL, 3.7, &S::mFreqL, 270.0}, ParamCase{kFreqL, 0.0, &S::mFreqL, 500.0},
        ParamCase{kFreqL, 11.999, &S::mFreqL, 50.0}, ParamCase{kFreqM, 6.2, &S::mFreqM, 1000.0},
        ParamCase{kFreqH, 11.0, &S::mFreqH, 1800.0}, ParamCase{kLCut, 5.0, &S::mLowCutFreq, 10.0},
        ParamCase{kLCut, 1.5, &S::mLowCutFreq, 320.0},
        ParamCase{kHCut, 0.9, &S::mHighCutFreq, 20000.0},
        ParamCase{kHCut, 5.0, &S::mHighCutFreq, 5000.0}, ParamCase{kHiq, 1.0, &S::mQH, 1.4},
        ParamCase{kHiq, 0.0, &S::mQH, 5.0}, ParamCase{kMiq, 0.6, &S::mQM, 5.0},
        ParamCase{kLiq, 0.0, &S::mQL, 5.0},
        // Outside a table or a switch the setting stays as it was.
        ParamCase{kFreqL, 12.0, &S::mFreqL, -1.0}, ParamCase{kFreqL, -1.0, &S::mFreqL, -1.0},
        ParamCase{kHCut, 6.0, &S::mHighCutFreq, -1.0}, ParamCase{kLiq, 2.0, &S::mQL, -1.0},
        ParamCase{kFreqL, std::numeric_limits<double>::quiet_NaN(), &S::mFreqL, -1.0},
        // The bypass and unknown indexes touch no setting.
        ParamCase{kBypass, 1.0, &S::mGainL, -1.0}, ParamCase{kNumParams, 1.0, &S::mQL, -1.0},
        ParamCase{-1, 0.0, &S::mFreqL, -1.0}));

TEST(EqualizerSettings, HoldTheDefaultParametersSettingsBeforeTheFirstReset)
{
  SharedEqualizerSettings fresh;
  SharedEqualizerSettings applied;
  // The position in the array is the parameter index, so a reordering of the parameters must be
  // followed here. The 5 at index 6 is LCut, whose step 5 stores 10 Hz.
  const double defaults[kNumParams] = {0, 0, 0, 0, 0, 0, 5, 0, 0, 1, 1, 1};
  for (int i = 0; i < kNumParams; ++i)
    applyParameter(applied, i, defaults[i]);
  EXPECT_EQ(snapshot(fresh), snapshot(applied));
}
TEST(EqualizerSettings, EveryStepLiesBelowTheFrequencyLimitFromTheCdRateUp)
{
  // The limit at half the rate must leave the sound at common rates alone.
  std::vector<double> steps(kFreqLSteps.begin(), kFreqLSteps.end());
  steps.insert(steps.end(), kFreqMSteps.begin(), kFreqMSteps.end());
  steps.insert(steps.end(), kFreqHSteps.begin(), kFreqHSteps.end());
  steps.insert(steps.end(), kLowCutSteps.begin(), kLowCutSteps.end());
  steps.insert(steps.end(), kHighCutSteps.begin(), kHighCutSteps.end());
  // The lowest rate is the strictest: 20000 Hz is about 0.4535 of 44100 but only 0.4167 of 48000.
  for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
    for (double hz : steps)
      EXPECT_LT(hz / rate, kMaxFc) << hz << " Hz at " << rate;
}
} // namespace
