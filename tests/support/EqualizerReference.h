#pragma once

#include "Biquad.h"
#include "EqualizerChain.h"
#include "EqualizerSettings.h"

#include <array>

// The equalizer's processing in its plainest form: at every frame it reads the settings and
// derives all twelve coefficient sets anew, then runs the six sections of each channel one
// sample at a time. Slow on purpose; the shipped engine must match it bit for bit.
class EqualizerReference
{
public:
  void process(const SharedEqualizerSettings& settings, double sampleRate, double bypassValue,
               const double* const* inputs, double* const* outputs, int nFrames);

private:
  // [stage][channel], in chain order.
  std::array<std::array<Biquad, 2>, kNumStages> mSections;
  double mSatL = 0.0;
  double mSatR = 0.0;
};
