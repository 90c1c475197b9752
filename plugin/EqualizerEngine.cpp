#include "EqualizerEngine.h"

#include "DenormalGuard.h"

#include <emmintrin.h>

#include <algorithm>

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

// Frames per pass of the wavefront: long enough that filling and draining the pipeline is cheap,
// short enough for the chunk's inputs to stay in registers and the first cache level.
constexpr int kChunk = 64;

// Rounds both lanes to single precision and back, as every section's input and output is.
__m128d narrow(__m128d x)
{
  return _mm_cvtps_pd(_mm_cvtpd_ps(x));
}

// One frame through one stage of both channels, with the operations of Biquad::process in its
// order, so each lane computes the same bits as the scalar section.
__m128d tick(StereoSection& c, __m128d s)
{
  const __m128d out = _mm_add_pd(_mm_mul_pd(s, c.a0), c.z1);
  c.z1 = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(s, c.a1), c.z2), _mm_mul_pd(c.b1, out));
  c.z2 = _mm_sub_pd(_mm_mul_pd(s, c.a2), _mm_mul_pd(c.b2, out));
  return out;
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
  constexpr int kLast = kNumStages - 1;
  for (int start = 0; start < nFrames; start += kChunk)
  {
    const int n = std::min(kChunk, nFrames - start);
    // All inputs of the chunk are read before any output is written, so outputs may be the
    // inputs. The exponentials run in a loop of their own, where they overlap one another.
    __m128d rounded[kChunk];
    __m128d dry[kChunk];
    for (int i = 0; i < n; ++i)
    {
      const double xl = inputs[0][start + i];
      const double xr = inputs[1][start + i];
      rounded[i] = narrow(lanes(xl, xr));
      dry[i] = _mm_mul_pd(mix, lanes(saturate(xl), saturate(xr)));
    }
    // A wavefront through the chain: at step t stage k works on frame t - k, so the six stages
    // of one step do not wait on each other. carry[k] is what stage k takes at the next step.
    __m128d carry[kNumStages];
    const auto step = [&](int t, int firstStage, int lastStage)
    {
      if (t < n) carry[0] = rounded[t];
      for (int k = lastStage; k >= firstStage; --k)
      {
        const __m128d out = tick(chain[k], carry[k]);
        if (k < kLast)
        {
          carry[k + 1] = narrow(out);
        }
        else
        {
          const int frame = t - kLast;
          const __m128d y = _mm_add_pd(narrow(out), dry[frame]);
          _mm_storel_pd(&outputs[0][start + frame], y);
          _mm_storeh_pd(&outputs[1][start + frame], y);
        }
      }
    };
    // Only the first and last kLast steps of a chunk run part of the chain; the steps between
    // run all of it, with bounds the compiler can see.
    const int steps = n + kLast;
    for (int t = 0; t < steps; ++t)
    {
      if (t >= kLast && t < n)
        step(t, 0, kLast);
      else
        step(t, std::max(0, t - n + 1), std::min(t, kLast));
    }
  }
  for (int k = 0; k < kNumStages; ++k)
  {
    _mm_storel_pd(&mSections[k][0].z1, chain[k].z1);
    _mm_storeh_pd(&mSections[k][1].z1, chain[k].z1);
    _mm_storel_pd(&mSections[k][0].z2, chain[k].z2);
    _mm_storeh_pd(&mSections[k][1].z2, chain[k].z2);
  }
}
