#pragma once

#include "Saturation.h"
#include "StereoFilter.h"

#include <algorithm>
#include <utility>

// The filtering of the two-lane paths (Sse2Lanes.h, NeonLanes.h), written once over the lanes
// type: both channels in the two lanes of one register, lane 0 the left channel and lane 1 the
// right, the stages run as wavefronts of three. Each path's file instantiates it with its own
// lanes type and nothing else, so no function compiled for one path serves another.
namespace twolanes
{
// One stage of both channels.
template <typename L> struct StereoCoefficients
{
  typename L::V a0, a1, a2, b1, b2;
};

template <typename L> struct StereoState
{
  typename L::V z1, z2;
};

// Frames per chunk: long enough that filling and draining the wavefront is cheap, short enough
// for the chunk's buffers to stay in the first cache level.
constexpr int kChunk = 128;

// Stages per wavefront pass. Their state and the values handed between them stay in the sixteen
// registers of SSE2 (NEON has 32) with room for the arithmetic; all six at once would not fit.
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
template <typename L, typename Source, typename Sink>
void runPass(const StereoCoefficients<L>* c, StereoState<L>* state, int n, Source source, Sink sink)
{
  using V = typename L::V;
  constexpr int kLast = kPassStages - 1;
  V z1[kPassStages], z2[kPassStages];
  for (int k = 0; k < kPassStages; ++k)
  {
    z1[k] = state[k].z1;
    z2[k] = state[k].z2;
  }
  // carry[k] is what stage k takes at the next step.
  V carry[kPassStages];

  // One frame through one stage, with the operations of Biquad::process in its order, so each
  // lane computes the same bits as the scalar section.
  const auto stage = [&]<int K>(std::integral_constant<int, K>, int t)
  {
    const V s = K == 0 ? source(t) : carry[K];
    const V out = L::add(L::mul(s, c[K].a0), z1[K]);
    z1[K] = L::sub(L::add(L::mul(s, c[K].a1), z2[K]), L::mul(c[K].b1, out));
    z2[K] = L::sub(L::mul(s, c[K].a2), L::mul(c[K].b2, out));
    if constexpr (K < kLast)
      carry[K + 1] = L::narrow(out);
    else
      sink(t - kLast, L::narrow(out));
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

template <typename L>
void filterStereo(StereoSections& sections, const double* const* inputs, double* const* outputs,
                  int nFrames)
{
  using V = typename L::V;
  StereoCoefficients<L> coefficients[kNumStages];
  StereoState<L> state[kNumStages];
  for (int k = 0; k < kNumStages; ++k)
  {
    const Biquad& l = sections[k][0];
    const Biquad& r = sections[k][1];
    coefficients[k] = {L::pair(l.a0, r.a0), L::pair(l.a1, r.a1), L::pair(l.a2, r.a2),
                       L::pair(l.b1, r.b1), L::pair(l.b2, r.b2)};
    state[k] = {L::pair(l.z1, r.z1), L::pair(l.z2, r.z2)};
  }
  const V mix = L::set1(kSaturationMix);
  for (int start = 0; start < nFrames; start += kChunk)
  {
    const int n = std::min(kChunk, nFrames - start);
    // All inputs of the chunk are read before any output is written, so outputs may be the
    // inputs. The saturation terms run in loops of their own, where they overlap one another, a
    // half of the computation each.
    V signal[kChunk];
    saturation::Reduced<L> reduced[kChunk];
    V dry[kChunk];
    for (int i = 0; i < n; ++i)
    {
      const V x = L::pair(inputs[0][start + i], inputs[1][start + i]);
      signal[i] = L::narrow(x);
      reduced[i] = saturation::reduce<L>(x);
    }
    for (int i = 0; i < n; ++i)
      dry[i] = L::mul(mix, saturation::finish<L>(reduced[i]));
    constexpr int kLastPass = kNumStages - kPassStages;
    for (int first = 0; first < kLastPass; first += kPassStages)
      runPass(
          coefficients + first, state + first, n, [&](int i) { return signal[i]; },
          [&](int i, V y) { signal[i] = y; });
    runPass(
        coefficients + kLastPass, state + kLastPass, n, [&](int i) { return signal[i]; },
        [&](int i, V y)
        {
          const V out = L::add(y, dry[i]);
          L::store(&outputs[0][start + i], &outputs[1][start + i], out);
        });
  }
  for (int k = 0; k < kNumStages; ++k)
  {
    L::store(&sections[k][0].z1, &sections[k][1].z1, state[k].z1);
    L::store(&sections[k][0].z2, &sections[k][1].z2, state[k].z2);
  }
}
} // namespace twolanes
