#pragma once

#include "Saturation.h"
#include "StereoFilter.h"

#include <emmintrin.h>

#include <utility>

// The filtering of the wide paths (Avx2Lanes.h, Avx512Lanes.h), written once over the lanes
// type: each register holds several stages of both channels, stacked as pairs of lanes. With S
// stages per register and R = 6 / S registers, register j runs stages j, j + R, j + 2R, ...,
// pair m of its lanes holding [left, right] of stage j + mR; lanes beyond the last pair run
// zeros and are never stored. As a wavefront with a lag of D steps (the lanes type's kLag),
// stage k works on frame t - Dk at step t, so each stage takes what the stage before it gave D
// steps earlier: register j takes register j - 1's output whole, and register 0 takes the next
// input frame in its first pair with the last register's output moved up by one pair. With a lag
// of one step, every step would wait for the whole of the one before it (multiply, add and the
// two conversions of the narrowing); with more, consecutive steps overlap. The six stages' state
// stays in R registers for a whole chunk.
//
// Each wide path's file, alone compiled for its instruction set, instantiates this with its
// own lanes type and nothing else; every function here depends on the lanes type, so no copy
// compiled for one path can stand in for another's.
namespace stacked
{
template <typename L> constexpr int kRegisters = kNumStages / L::kStagesPerRegister;

// Frames per chunk; a multiple of every lanes type's width, and the chunk's buffers stay in the
// first cache level.
constexpr int kChunk = 256;
// Steps between a stage's work on a frame and the next stage's (L::kLag).
template <typename L> constexpr int kLag = L::kLag;
// The step at which the last stage takes frame 0.
template <typename L> constexpr int kLastStep = kLag<L>*(kNumStages - 1);

template <typename L> struct Coefficients
{
  typename L::V a0, a1, a2, b1, b2;
};

// Register j's lanes of one field of the sections.
template <typename L> typename L::V gather(const StereoSections& s, int j, double Biquad::*field)
{
  alignas(64) double d[L::kLanes] = {};
  for (int m = 0; m < L::kStagesPerRegister; ++m)
  {
    d[2 * m] = s[j + kRegisters<L> * m][0].*field;
    d[2 * m + 1] = s[j + kRegisters<L> * m][1].*field;
  }
  return L::load(d);
}

template <typename L> void scatter(StereoSections& s, int j, double Biquad::*field, typename L::V v)
{
  alignas(64) double d[L::kLanes];
  L::store(d, v);
  for (int m = 0; m < L::kStagesPerRegister; ++m)
  {
    s[j + kRegisters<L> * m][0].*field = d[2 * m];
    s[j + kRegisters<L> * m][1].*field = d[2 * m + 1];
  }
}

// The step at which stage j + mR, in pair m of register j, takes frame 0.
template <typename L> constexpr int stageStart(int j, int m)
{
  return kLag<L> * (j + kRegisters<L> * m);
}

// Per lane of register j, the step at which its stage takes frame 0; lanes without a stage never
// take a frame.
template <typename L> typename L::V startSteps(int j)
{
  alignas(64) double d[L::kLanes];
  for (int lane = 0; lane < L::kLanes; ++lane)
    d[lane] = lane / 2 < L::kStagesPerRegister ? stageStart<L>(j, lane / 2) : 1e9;
  return L::load(d);
}

// The kinds of step: the wavefront's middle, where every lane has a frame; filling and draining
// a chunk of at least kLastStep frames, where which lanes have one depends on the step alone and
// is known when compiling; and any step of a shorter chunk, where it is compared as it runs.
enum class StepKind
{
  kMiddle,
  kFilling,
  kDraining,
  kShortChunk
};

// Which lanes of register j a step updates, one bit per lane: at filling step T those whose
// stage has started, at draining step n + T those whose stage has frames left. Lanes without a
// stage have zero coefficients and stay zero whatever they do, so they count as updated.
// kComparedLanes: compared as the step runs.
constexpr int kComparedLanes = -1;
template <typename L> constexpr int kEveryLane = (1 << L::kLanes) - 1;
template <typename L> constexpr int updatedLanes(StepKind kind, int j, int step)
{
  if (kind == StepKind::kMiddle) return kEveryLane<L>;
  if (kind == StepKind::kShortChunk) return kComparedLanes;
  int lanes = 0;
  for (int lane = 0; lane < L::kLanes; ++lane)
  {
    const int m = lane / 2;
    const bool hasFrame =
        m >= L::kStagesPerRegister ||
        (kind == StepKind::kFilling ? stageStart<L>(j, m) <= step : stageStart<L>(j, m) > step);
    if (hasFrame) lanes |= 1 << lane;
  }
  return lanes;
}

// Runs one chunk of n frames whose narrowed inputs are in signal ([left, right] per frame); each
// frame's output replaces its input there once the last stage has it. The state is copied into
// locals for the chunk and every register index is a constant, so it stays in registers.
//
// aside(0), aside(1), ... run after every L::kLanes / 2 steps of the wavefront's middle, where
// the processor overlaps that independent work with the steps, which wait on one another: two
// asides for every L::kLanes frames, one per channel. Returns how many groups of L::kLanes
// frames had both of theirs.
template <typename L, typename Aside>
int runChunk(const Coefficients<L>* c, const typename L::V* start, typename L::V* state1,
             typename L::V* state2, double* signal, int n, Aside aside)
{
  using V = typename L::V;
  constexpr int R = kRegisters<L>;
  constexpr int kLastPair = L::kStagesPerRegister - 1;
  V z1[R], z2[R];
  for (int j = 0; j < R; ++j)
  {
    z1[j] = state1[j];
    z2[j] = state2[j];
  }
  // Each register's narrowed outputs of the last kLag steps, the latest first.
  constexpr int kLagL = kLag<L>;
  V out[kLagL][R];
  for (int k = 0; k < kLagL; ++k)
    for (int j = 0; j < R; ++j)
      out[k][j] = L::set1(0.0);
  const V nFrames = L::set1(n);

  // Both lambdas are inlined wherever they run, so the state never has to leave the registers.
  //
  // One register's stages for one step, updating the lanes Lanes says (updatedLanes). A lane
  // whose frame lies outside the chunk (while the wavefront fills and drains) keeps its state;
  // its output reaches only lanes that are outside too. A register without such a lane skips
  // the arithmetic.
  const auto run = [&]<int J, int Lanes>(std::integral_constant<int, J>,
                                         std::integral_constant<int, Lanes>, V s, int t)
      __attribute__((always_inline))
  {
    for (int k = kLagL - 1; k > 0; --k)
      out[k][J] = out[k - 1][J];
    if constexpr (Lanes == 0)
    {
      out[0][J] = L::set1(0.0);
      return;
    }
    // The operations of Biquad::process in its order, so every lane computes the same bits as
    // the scalar section.
    const V y = L::add(L::mul(s, c[J].a0), z1[J]);
    const V newZ1 = L::sub(L::add(L::mul(s, c[J].a1), z2[J]), L::mul(c[J].b1, y));
    const V newZ2 = L::sub(L::mul(s, c[J].a2), L::mul(c[J].b2, y));
    if constexpr (Lanes == kComparedLanes)
    {
      const V frame = L::sub(L::set1(t), start[J]);
      z1[J] = L::updateInside(frame, nFrames, z1[J], newZ1);
      z2[J] = L::updateInside(frame, nFrames, z2[J], newZ2);
    }
    else if constexpr (Lanes == kEveryLane<L>)
    {
      z1[J] = newZ1;
      z2[J] = newZ2;
    }
    else
    {
      z1[J] = L::template blend<Lanes>(z1[J], newZ1);
      z2[J] = L::template blend<Lanes>(z2[J], newZ2);
    }
    out[0][J] = L::narrow(y);
  };
  // Step t of the given kind; Edge is the filling step, or the draining step's distance from n.
  const auto step = [&]<StepKind Kind, int Edge>(std::integral_constant<StepKind, Kind>,
                                                 std::integral_constant<int, Edge>, int t)
      __attribute__((always_inline))
  {
    constexpr bool kReadsInput = Kind == StepKind::kMiddle || Kind == StepKind::kFilling;
    const __m128d first = kReadsInput || (Kind == StepKind::kShortChunk && t < n)
                              ? _mm_load_pd(signal + 2 * t)
                              : _mm_setzero_pd();
    // Every register's input is read before any register runs. They run last first: the last
    // register's output has the longest way to go (moved up a pair into the first register, and
    // out), and the processor favours the operations that come first.
    V in[R];
    in[0] = L::shiftInPair(first, out[kLagL - 1][R - 1]);
    for (int j = 1; j < R; ++j)
      in[j] = out[kLagL - 1][j - 1];
    [&]<int... J>(std::integer_sequence<int, J...>) __attribute__((always_inline))
    {
      (run(std::integral_constant<int, R - 1 - J>{},
           std::integral_constant<int, updatedLanes<L>(Kind, R - 1 - J, Edge)>{}, in[R - 1 - J], t),
       ...);
    }
    (std::make_integer_sequence<int, R>{});
    // Filling steps come before the last stage's first frame.
    const int last = t - kLastStep<L>;
    if (Kind == StepKind::kMiddle || Kind == StepKind::kDraining ||
        (Kind == StepKind::kShortChunk && last >= 0 && last < n))
      _mm_store_pd(signal + 2 * last, L::template pairAt<kLastPair>(out[0][R - 1]));
  };
  const auto middleStep = [&](int t) __attribute__((always_inline))
  {
    step(std::integral_constant<StepKind, StepKind::kMiddle>{}, std::integral_constant<int, 0>{},
         t);
  };

  int groups = 0;
  if (n < kLastStep<L>)
  {
    for (int t = 0; t < n + kLastStep<L>; ++t)
      step(std::integral_constant<StepKind, StepKind::kShortChunk>{},
           std::integral_constant<int, 0>{}, t);
  }
  else
  {
    [&]<int... T>(std::integer_sequence<int, T...>) __attribute__((always_inline))
    {
      (step(std::integral_constant<StepKind, StepKind::kFilling>{},
            std::integral_constant<int, T>{}, T),
       ...);
    }
    (std::make_integer_sequence<int, kLastStep<L>>{});
    int t = kLastStep<L>;
    // Half a group of steps, then its aside: smaller pieces of independent work keep fewer
    // operations waiting at a time than one aside per group does.
    constexpr int kHalf = L::kLanes / 2;
    const auto halfGroup = [&](int first, int piece) __attribute__((always_inline))
    {
      [&]<int... I>(std::integer_sequence<int, I...>) __attribute__((always_inline))
      {
        (middleStep(first + I), ...);
      }
      (std::make_integer_sequence<int, kHalf>{});
      aside(piece);
    };
    for (; t + L::kLanes <= n; t += L::kLanes, ++groups)
    {
      halfGroup(t, 2 * groups);
      halfGroup(t + kHalf, 2 * groups + 1);
    }
    for (; t < n; ++t)
      middleStep(t);
    [&]<int... E>(std::integer_sequence<int, E...>) __attribute__((always_inline))
    {
      (step(std::integral_constant<StepKind, StepKind::kDraining>{},
            std::integral_constant<int, E>{}, n + E),
       ...);
    }
    (std::make_integer_sequence<int, kLastStep<L>>{});
  }
  for (int j = 0; j < R; ++j)
  {
    state1[j] = z1[j];
    state2[j] = z2[j];
  }
  return groups;
}

template <typename L>
void filterStereo(StereoSections& sections, const double* const* inputs, double* const* outputs,
                  int nFrames)
{
  using V = typename L::V;
  constexpr int R = kRegisters<L>;
  constexpr int W = L::kLanes;
  static_assert(kChunk % W == 0);
  static_assert(kNumStages % L::kStagesPerRegister == 0 && 2 * L::kStagesPerRegister <= W);
  Coefficients<L> c[R];
  V start[R], z1[R], z2[R];
  for (int j = 0; j < R; ++j)
  {
    c[j] = {gather<L>(sections, j, &Biquad::a0), gather<L>(sections, j, &Biquad::a1),
            gather<L>(sections, j, &Biquad::a2), gather<L>(sections, j, &Biquad::b1),
            gather<L>(sections, j, &Biquad::b2)};
    start[j] = startSteps<L>(j);
    z1[j] = gather<L>(sections, j, &Biquad::z1);
    z2[j] = gather<L>(sections, j, &Biquad::z2);
  }
  const V mix = L::set1(kSaturationMix);
  for (int first = 0; first < nFrames; first += kChunk)
  {
    const int n = nFrames - first < kChunk ? nFrames - first : kChunk;
    const auto count = [n](int i) { return n - i < W ? n - i : W; };
    // All inputs of the chunk are read before any output is written, so outputs may be the
    // inputs. W frames of a channel at a time: the narrowed samples, interleaved into
    // [left, right] per frame for the wavefront, and the first half of the saturation term;
    // its second half beside the wavefront's steps, most of it.
    alignas(64) double signal[2 * kChunk];
    alignas(64) double reduced[2][4][kChunk];
    alignas(64) double dry[2][kChunk];
    for (int i = 0; i < n; i += W)
      L::interleave(L::narrow(L::loadFirst(inputs[0] + first + i, count(i))),
                    L::narrow(L::loadFirst(inputs[1] + first + i, count(i))), signal + 2 * i);
    for (int i = 0; i < n; i += W)
      for (int ch = 0; ch < 2; ++ch)
      {
        const saturation::Reduced<L> half =
            saturation::reduce<L>(L::loadFirst(inputs[ch] + first + i, count(i)));
        L::store(reduced[ch][0] + i, half.r);
        L::store(reduced[ch][1] + i, half.rLost);
        L::store(reduced[ch][2] + i, half.scale);
        L::store(reduced[ch][3] + i, half.sign);
      }
    // Piece 2g + ch: channel ch of group g.
    const auto finishPiece = [&](int piece) __attribute__((always_inline))
    {
      const int i = W * (piece / 2);
      const auto& half = reduced[piece % 2];
      const saturation::Reduced<L> reducedHalf = {L::load(half[0] + i), L::load(half[1] + i),
                                                  L::load(half[2] + i), L::load(half[3] + i)};
      L::store(dry[piece % 2] + i, L::mul(mix, saturation::finish<L>(reducedHalf)));
    };
    for (int group = runChunk<L>(c, start, z1, z2, signal, n, finishPiece); W * group < n; ++group)
    {
      finishPiece(2 * group);
      finishPiece(2 * group + 1);
    }
    for (int i = 0; i < n; i += W)
    {
      V left, right;
      L::deinterleave(signal + 2 * i, left, right);
      L::storeFirst(outputs[0] + first + i, count(i), L::add(left, L::load(dry[0] + i)));
      L::storeFirst(outputs[1] + first + i, count(i), L::add(right, L::load(dry[1] + i)));
    }
  }
  for (int j = 0; j < R; ++j)
  {
    scatter<L>(sections, j, &Biquad::z1, z1[j]);
    scatter<L>(sections, j, &Biquad::z2, z2[j]);
  }
}
} // namespace stacked
