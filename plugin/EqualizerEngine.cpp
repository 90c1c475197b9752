#include "EqualizerEngine.h"

#include "DenormalGuard.h"

#include <stdexcept>
#include <string>

EqualizerEngine::EqualizerEngine(EqualizerPath path) : mPath(path), mFilter(stereoFilter(path))
{
  if (!mFilter)
    throw std::invalid_argument(std::string("EqualizerEngine: this processor has no ") +
                                pathName(path) + " path");
}

void EqualizerEngine::process(const SharedEqualizerSettings& shared, double sampleRate,
                              double bypassValue, const double* const* inputs,
                              double* const* outputs, int nFrames)
{
  if (nFrames < 1) return;
  if (isBypassed(bypassValue))
  {
    // Sections keep their state; the coefficients catch up when processing resumes.
    for (int ch = 0; ch < 2; ++ch)
      for (int i = 0; i < nFrames; ++i)
        outputs[ch][i] = inputs[ch][i];
    return;
  }
  const DenormalGuard denormalGuard;
  const EqualizerSettings settings = snapshot(shared);
  if (!mDerived || !(settings == mDerivedFrom) || sampleRate != mDerivedAtRate)
    deriveCoefficients(settings, sampleRate);
  mFilter(mSections, inputs, outputs, nFrames);
  for (auto& stage : mSections)
    for (auto& section : stage)
      clearNonFiniteState(section);
}

void EqualizerEngine::clearHistory()
{
  for (auto& stage : mSections)
    for (auto& section : stage)
    {
      section.z1 = 0.0;
      section.z2 = 0.0;
    }
}

// A host turning one knob changes one or two stages; only those pay for their tangent and power.
// Both channels of a stage share one derivation: the right section takes the left one's
// coefficients, the very bits its own setBiquad would give.
void EqualizerEngine::deriveCoefficients(const EqualizerSettings& settings, double sampleRate)
{
  const StageSettings stages = deriveStages(settings, sampleRate);
  for (int k = 0; k < kNumStages; ++k)
  {
    if (mDerived && stages[k] == mStages[k]) continue;
    Biquad& left = mSections[k][0];
    Biquad& right = mSections[k][1];
    left.setBiquad(stages[k].type, stages[k].Fc, stages[k].Q, stages[k].peakGain);
    const double z1 = right.z1;
    const double z2 = right.z2;
    right = left;
    right.z1 = z1;
    right.z2 = z2;
  }
  mStages = stages;
  mDerivedFrom = settings;
  mDerivedAtRate = sampleRate;
  mDerived = true;
}
