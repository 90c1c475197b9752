// Proof that a plug-in really processed what it was timed on: its output is finite, not silent,
// and differs from its input, so no figure is of a plug-in doing nothing.
#pragma once

#include "StereoEffect.h"
#include "StereoSignal.h"

#include <cstdint>
#include <string>

struct ProcessingCheck
{
  bool finite = true;
  double inputRms = 0.0;
  double outputRms = 0.0;
  double differenceRms = 0.0; // of output minus input

  // Finite, within 20 dB of the input's level, and differing from the input by more than
  // -40 dB re its level.
  bool Passed() const;
  std::string Describe() const;
};

// One pass of the whole signal, both channels, with the measures above.
ProcessingCheck CheckedPass(StereoEffect& effect, const StereoSignal& signal,
                            std::uint32_t blockFrames);
