/*
 * Runs the stereo equalizer sample by sample, as a yardstick for a faster engine. Each frame takes
 * a fresh snapshot of the settings, loads the coefficients into both channels' filters, then
 * either copies the input through or sends it along the stages and adds the saturated input.
 * Filter state lives on between calls, so blocks of one stream must be processed in order on the
 * same object.
 */
#include "tests/support/EqualizerReference.h"

#include "DenormalGuard.h"
#include "Saturation.h"

void EqualizerReference::process(const SharedEqualizerSettings& settings, double sampleRate,
                                 double bypassValue, const double* const* inputs,
                                 double* const* outputs, int nFrames)
{
  if (nFrames < 1) return;
  const DenormalGuard denormalGuard;
  for (int i = 0; i < nFrames; ++i)
  {
    const StageSettings stages = deriveStages(snapshot(settings), sampleRate);
    for (int k = 0; k < kNumStages; ++k)
      for (Biquad& section : mSections[k])
        section.setBiquad(stages[k].type, stages[k].Fc, stages[k].Q, stages[k].peakGain);

    mSatL = saturate(inputs[0][i]);
    mSatR = saturate(inputs[1][i]);

    // Coefficients are already updated at this point, but the filters are not run, so their state
    // stands still during bypass.
    if (isBypassed(bypassValue))
    {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
      continue;
    }
    float left = static_cast<float>(inputs[0][i]);
    float right = static_cast<float>(inputs[1][i]);
    for (auto& stage : mSections)
    {
      left = stage[0].process(left);
      right = stage[1].process(right);
    }
    outputs[0][i] = static_cast<double>(left) + kSaturationMix * mSatL;
    outputs[1][i] = static_cast<double>(right) + kSaturationMix * mSatR;
  }
  // A NaN or infinity left in a recursive filter would feed back into every later block, so it is
  // cleared once the block is done.
  for (auto& stage : mSections)
    for (Biquad& section : stage)
      clearNonFiniteState(section);
}
