#pragma once

#include "EqualizerChain.h"
#include "EqualizerPath.h"
#include "EqualizerSettings.h"
#include "StereoFilter.h"

// The equalizer's processing state and its fast path: six sections per channel, both channels
// in the lanes of one vector register, on the path of EqualizerPath.h fixed at construction.
// Coefficients are derived only for the stages whose settings or sample rate differ from the
// last block's; the output is bit for bit that of deriving every section's coefficients at every
// frame, on every path.
class EqualizerEngine
{
public:
  // Throws std::invalid_argument for a path this processor lacks.
  explicit EqualizerEngine(EqualizerPath path = startupPath());

  // Processes nFrames frames of two channels; outputs may be the inputs. The settings and the
  // bypass value are read once per block. Runs on the audio thread: no allocation, no lock.
  void process(const SharedEqualizerSettings& settings, double sampleRate, double bypassValue,
               const double* const* inputs, double* const* outputs, int nFrames);

  // Sets every section's state to 0, as in a new engine; never during process().
  void clearHistory();

  EqualizerPath path() const { return mPath; }

private:
  void deriveCoefficients(const EqualizerSettings& settings, double sampleRate);

  StereoSections mSections;
  // What the sections' coefficients were derived from.
  StageSettings mStages{};
  EqualizerSettings mDerivedFrom;
  double mDerivedAtRate = 0.0;
  bool mDerived = false;
  EqualizerPath mPath;
  StereoFilterFunction mFilter;
};
