#include "EqualizerEngine.h"

#include "DenormalGuard.h"

#include <emmintrin.h>

namespace
{
// One stage of both channels: lane 0 is the left channel, lane 1 the right.
struct StereoSection
{
  __m128d a0, a1, a2, b1, b2;
  __m128d z1, z2;
};

__m128d lanes(double left, double right)
{
  return _mm_set_pd(right, left);
}

// Rounds both lanes to single precision and back, as every section's input and output is.
__m128d narrow(__m128d x)
{
  return _mm_cvtps_pd(_mm_cvtpd_ps(x));
}
} // namespace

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
  filter(inputs, outputs, nFrames);
  for (auto& stage : mSections)
    for (auto& section : stage)
      clearNonFiniteState(section);
}

void EqualizerEngine::deriveCoefficients(const EqualizerSettings& settings, double sampleRate)
{
  const StageSettings stages = deriveStages(settings, sampleRate);
  for (int k = 0; k < kNumStages; ++k)
    for (auto& section : mSections[k])
      section.setBiquad(stages[k].type, stages[k].Fc, stages[k].Q, stages[k].peakGain);
  mDerivedFrom = settings;
  mDerivedAtRate = sampleRate;
  mDerived = true;
}

void EqualizerEngine::filter(const double* const* inputs, double* const* outputs, int nFrames)
{
  std::array<StereoSection, kNumStages> chain;
  for (int k = 0; k < kNumStages; ++k)
  {
    const Biquad& l = mSections[k][0];
    const Biquad& r = mSections[k][1];
    chain[k] = {lanes(l.a0, r.a0), lanes(l.a1, r.a1), lanes(l.a2, r.a2), lanes(l.b1, r.b1),
                lanes(l.b2, r.b2), lanes(l.z1, r.z1), lanes(l.z2, r.z2)};
  }
  const __m128d mix = _mm_set1_pd(kSaturationMix);
  const double* inL = inputs[0];
  const double* inR = inputs[1];
  double* outL = outputs[0];
  double* outR = outputs[1];
  for (int i = 0; i < nFrames; ++i)
  {
    const double xl = inL[i];
    const double xr = inR[i];
    const __m128d sat = lanes(saturate(xl), saturate(xr));
    __m128d s = narrow(lanes(xl, xr));
    // The same operations in the same order as Biquad::process, in each lane.
    for (StereoSection& c : chain)
    {
      const __m128d out = _mm_add_pd(_mm_mul_pd(s, c.a0), c.z1);
      c.z1 = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(s, c.a1), c.z2), _mm_mul_pd(c.b1, out));
      c.z2 = _mm_sub_pd(_mm_mul_pd(s, c.a2), _mm_mul_pd(c.b2, out));
      s = narrow(out);
    }
    const __m128d y = _mm_add_pd(s, _mm_mul_pd(mix, sat));
    _mm_storel_pd(&outL[i], y);
    _mm_storeh_pd(&outR[i], y);
  }
  for (int k = 0; k < kNumStages; ++k)
  {
    _mm_storel_pd(&mSections[k][0].z1, chain[k].z1);
    _mm_storeh_pd(&mSections[k][1].z1, chain[k].z1);
    _mm_storel_pd(&mSections[k][0].z2, chain[k].z2);
    _mm_storeh_pd(&mSections[k][1].z2, chain[k].z2);
  }
}
