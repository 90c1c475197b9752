#include "Saturation.h"
#include "Sse2Lanes.h"
#include "StereoFilter.h"

#include <emmintrin.h>

#include <algorithm>
#include <utility>

// Both channels in the two lanes of one SSE2 register, the stages run as wavefronts of three.
namespace
{
// One stage of both channels: lane 0 is the left channel, lane 1 the right.
struct StereoCoefficients
{
  __m128d a0, a1, a2, b1, b2;
};

struct StereoState
{
  __m128d z1, z2;
};

__m128d lanes(double left, double right)
{
  return _mm_set_pd(right, left);
}

// Frames per chunk: long enough that filling and draining the wavefront is cheap, short enough
// for the chunk's buffers to stay in the first cache level.
constexpr int kChunk = 128;

// Stages per wavefront pass. Their state and the values handed between them stay in the sixteen
// SSE registers with room for the arithmetic; all six at once would not fit.
constexpr int kPassStages = 3;
static_assert(kNumStages % kPassStages == 0);

template <int First, int Last> constexpr auto descending()
{
  return []<int... I>(std::integer_sequence<int, I...>)
  {
    return std::integer_sequence<int, (Last - I)...>{};
  }
  (std::make_integer_sequence<int, Last - First + 1>{});
}

// Runs kPassStages consecutive stages over n frames as a wavefront: at step t stage k works on
// frame t - k, so the stages of one step do not wait on each other. source(i) gives the first
// stage's input of frame i, sink(i, y) takes the last stage's narrowed output. The state lives in
// local registers for the whole pass; every stage index is a constant, so nothing of it goes
// through memory until the pass ends.
template <typename Source, typename Sink>
void runPass(const StereoCoefficients* c, StereoState* state, int n, Source source, Sink sink)
{
  constexpr int kLast = kPassStages - 1;
  __m128d z1[kPassStages], z2[kPassStages];
  for (int k = 0; k < kPassStages; ++k)
  {
    z1[k] = state[k].z1;
    z2[k] = state[k].z2;
  }
  // carry[k] is what stage k takes at the next step.
  __m128d carry[kPassStages];

  // One frame through one stage, with the operations of Biquad::process in its order, so each
  // lane computes the same bits as the scalar section.
  const auto stage = [&]<int K>(std::integral_constant<int, K>, int t)
  {
    const __m128d s = K == 0 ? source(t) : carry[K];
    const __m128d out = _mm_add_pd(_mm_mul_pd(s, c[K].a0), z1[K]);
    z1[K] = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(s, c[K].a1), z2[K]), _mm_mul_pd(c[K].b1, out));
    z2[K] = _mm_sub_pd(_mm_mul_pd(s, c[K].a2), _mm_mul_pd(c[K].b2, out));
    if constexpr (K < kLast)
      carry[K + 1] = Sse2Lanes::narrow(out);
    else
      sink(t - kLast, Sse2Lanes::narrow(out));
  };
  // The stages of one step, last first, so each takes its carry before the one before it
  // replaces it. onlyExisting skips a stage whose frame lies outside the chunk.
  const auto step = [&]<int... K>(std::integer_sequence<int, K...>, int t, bool onlyExisting)
  {
    ((!onlyExisting || t - K < n ? stage(std::integral_constant<int, K>{}, t) : void()), ...);
  };

  // Filling: step T runs stages T down to 0.
  [&]<int... T>(std::integer_sequence<int, T...>)
  {
    (step(descending<0, T>(), T, true), ...);
  }
  (std::make_integer_sequence<int, kLast>{});
  for (int t = kLast; t < n; ++t)
    step(descending<0, kLast>(), t, false);
  // Draining: step n + E runs stages kLast down to E + 1, unless filling already ran it.
  [&]<int... E>(std::integer_sequence<int, E...>)
  {
    ((n + E >= kLast ? step(descending<E + 1, kLast>(), n + E, false) : void()), ...);
  }
  (std::make_integer_sequence<int, kLast>{});

  for (int k = 0; k < kPassStages; ++k)
    state[k] = {z1[k], z2[k]};
}
} // namespace

void filterStereoSse2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  StereoCoefficients coefficients[kNumStages];
  StereoState state[kNumStages];
  for (int k = 0; k < kNumStages; ++k)
  {
    const Biquad& l = sections[k][0];
    const Biquad& r = sections[k][1];
    coefficients[k] = {lanes(l.a0, r.a0), lanes(l.a1, r.a1), lanes(l.a2, r.a2), lanes(l.b1, r.b1),
                       lanes(l.b2, r.b2)};
    state[k] = {lanes(l.z1, r.z1), lanes(l.z2, r.z2)};
  }
  const __m128d mix = _mm_set1_pd(kSaturationMix);
  for (int start = 0; start < nFrames; start += kChunk)
  {
    const int n = std::min(kChunk, nFrames - start);
    // All inputs of the chunk are read before any output is written, so outputs may be the
    // inputs. The saturation terms run in a loop of their own, where they overlap one another.
    __m128d signal[kChunk];
    __m128d dry[kChunk];
    for (int i = 0; i < n; ++i)
    {
      const __m128d x = lanes(inputs[0][start + i], inputs[1][start + i]);
      signal[i] = Sse2Lanes::narrow(x);
      dry[i] = _mm_mul_pd(mix, saturate(x));
    }
    constexpr int kLastPass = kNumStages - kPassStages;
    for (int first = 0; first < kLastPass; first += kPassStages)
      runPass(
          coefficients + first, state + first, n, [&](int i) { return signal[i]; },
          [&](int i, __m128d y) { signal[i] = y; });
    runPass(
        coefficients + kLastPass, state + kLastPass, n, [&](int i) { return signal[i]; },
        [&](int i, __m128d y)
        {
          const __m128d out = _mm_add_pd(y, dry[i]);
          _mm_storel_pd(&outputs[0][start + i], out);
          _mm_storeh_pd(&outputs[1][start + i], out);
        });
  }
  for (int k = 0; k < kNumStages; ++k)
  {
    _mm_storel_pd(&sections[k][0].z1, state[k].z1);
    _mm_storeh_pd(&sections[k][1].z1, state[k].z1);
    _mm_storel_pd(&sections[k][0].z2, state[k].z2);
    _mm_storeh_pd(&sections[k][1].z2, state[k].z2);
  }
}
