#pragma once

#include "Biquad.h"
#include "EqualizerChain.h"
#include "EqualizerSettings.h"

#include <array>

// The equalizer's processing state and its fast path: six sections per channel, the left and the
// right channel running in the two lanes of one SSE2 register. Coefficients are derived only when
// the settings or the sample rate differ from the last block's; the output is bit for bit that of
// deriving every section's coefficients at every frame.
class EqualizerEngine
{
public:
  // Processes nFrames frames of two channels; outputs may be the inputs. The settings and the
  // bypass value are read once per block. Runs on the audio thread: no allocation, no lock.
  void process(const SharedEqualizerSettings& settings, double sampleRate, double bypassValue,
               const double* const* inputs, double* const* outputs, int nFrames);

private:
  void deriveCoefficients(const EqualizerSettings& settings, double sampleRate);
  void filter(const double* const* inputs, double* const* outputs, int nFrames);

  // [stage][channel]; the sections hold coefficients and state between blocks.
  std::array<std::array<Biquad, 2>, kNumStages> mSections;
  EqualizerSettings mDerivedFrom;
  double mDerivedAtRate = 0.0;
  bool mDerived = false;
};
