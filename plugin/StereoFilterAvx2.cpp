// x86_64 code only: a universal macOS build compiles this file for its arm64 slice too.
#if defined(__x86_64__)

#include "Avx2Lanes.h"
#include "Saturation.h"
#include "StereoFilter.h"

#include <immintrin.h>

#include <type_traits>

// The four lanes of an AVX2 register hold two stages of both channels: register j runs stage j
// and stage j + 3, [left j, right j, left j + 3, right j + 3]. As a wavefront, stage k works on
// frame t - 2k at step t, so each stage takes what the stage before it gave two steps earlier:
// register 1 takes register 0's output whole (stage 0 feeds 1 and 3 feeds 4), register 2 takes
// register 1's, and register 0 takes the next input frame beside register 2's first half. With
// a lag of one step, every step would wait for the whole of the one before it (multiply, add and
// the two conversions of the narrowing); with two, consecutive steps overlap. The six stages'
// state stays in six registers for a whole chunk.
//
// This file alone is compiled for AVX2. It instantiates the shared templates only with
// Avx2Lanes, which no other file uses, and everything else in it has internal linkage, so no
// function compiled here can stand in for the baseline's copy of it elsewhere.
namespace
{
using V = __m256d;
using L = Avx2Lanes;

// Frames per chunk; a multiple of four, and the chunk's buffers stay in the first cache level.
constexpr int kChunk = 256;
constexpr int kRegisters = kNumStages / 2;
constexpr int kLastStage = kNumStages - 1;

struct Coefficients
{
  V a0, a1, a2, b1, b2;
};

V lanes(const StereoSections& s, int j, double Biquad::*field)
{
  return _mm256_setr_pd(s[j][0].*field, s[j][1].*field, s[j + 3][0].*field, s[j + 3][1].*field);
}

void store(StereoSections& s, int j, double Biquad::*field, V v)
{
  alignas(32) double d[4];
  _mm256_store_pd(d, v);
  s[j][0].*field = d[0];
  s[j][1].*field = d[1];
  s[j + 3][0].*field = d[2];
  s[j + 3][1].*field = d[3];
}

// The first count (1 to 4) lanes are real.
__m256i firstLanes(int count)
{
  return _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), _mm256_setr_epi64x(0, 1, 2, 3));
}

V load(const double* p, int count)
{
  return count == 4 ? _mm256_loadu_pd(p) : _mm256_maskload_pd(p, firstLanes(count));
}

void store(double* p, int count, V v)
{
  if (count == 4)
    _mm256_storeu_pd(p, v);
  else
    _mm256_maskstore_pd(p, firstLanes(count), v);
}

// Steps between a stage's work on a frame and the next stage's.
constexpr int kLag = 2;
// The step at which the last stage takes frame 0.
constexpr int kLastStep = kLag * kLastStage;

// Runs one chunk of n frames whose narrowed inputs are in signal ([left, right] per frame); each
// frame's output replaces its input there once the last stage has it. The state is copied into
// locals for the chunk and every register index is a constant, so it stays in registers.
//
// aside(0), aside(1), ... run after every four steps of the wavefront's middle, where the
// processor overlaps that independent work with the steps, which wait on one another; returns
// how many ran.
template <typename Aside>
int runChunk(const Coefficients* c, V* state1, V* state2, double* signal, int n, Aside aside)
{
  V z1[kRegisters], z2[kRegisters];
  for (int j = 0; j < kRegisters; ++j)
  {
    z1[j] = state1[j];
    z2[j] = state2[j];
  }
  // Each register's narrowed output of the last step and of the step before it.
  V out[kRegisters], earlier[kRegisters];
  for (int j = 0; j < kRegisters; ++j)
    out[j] = earlier[j] = _mm256_setzero_pd();
  const V nFrames = L::set1(n);

  // Both lambdas are inlined wherever they run, so the state never has to leave the registers.
  //
  // One register's two stages for one step. Masked, a lane whose frame lies outside the chunk
  // (while the wavefront fills and drains) computes but keeps its state; its output reaches only
  // lanes that are outside too.
  const auto run = [&]<int J, bool Masked>(std::integral_constant<int, J>,
                                           std::bool_constant<Masked>, V s, int t)
      __attribute__((always_inline))
  {
    // The operations of Biquad::process in its order, so every lane computes the same bits as
    // the scalar section.
    const V y = L::add(L::mul(s, c[J].a0), z1[J]);
    const V newZ1 = L::sub(L::add(L::mul(s, c[J].a1), z2[J]), L::mul(c[J].b1, y));
    const V newZ2 = L::sub(L::mul(s, c[J].a2), L::mul(c[J].b2, y));
    if constexpr (Masked)
    {
      const V frame =
          L::sub(L::set1(t), _mm256_setr_pd(kLag * J, kLag * J, kLag * (J + 3), kLag * (J + 3)));
      const V inside = _mm256_and_pd(_mm256_cmp_pd(frame, _mm256_setzero_pd(), _CMP_GE_OQ),
                                     _mm256_cmp_pd(frame, nFrames, _CMP_LT_OQ));
      z1[J] = _mm256_blendv_pd(z1[J], newZ1, inside);
      z2[J] = _mm256_blendv_pd(z2[J], newZ2, inside);
    }
    else
    {
      z1[J] = newZ1;
      z2[J] = newZ2;
    }
    earlier[J] = out[J];
    out[J] = L::narrow(y);
  };
  const auto step = [&]<bool Masked>(std::bool_constant<Masked> masked, int t)
      __attribute__((always_inline))
  {
    const __m128d first = !Masked || t < n ? _mm_load_pd(signal + 2 * t) : _mm_setzero_pd();
    const V in0 =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(first), _mm256_castpd256_pd128(earlier[2]), 1);
    const V in1 = earlier[0];
    const V in2 = earlier[1];
    run(std::integral_constant<int, 0>{}, masked, in0, t);
    run(std::integral_constant<int, 1>{}, masked, in1, t);
    run(std::integral_constant<int, 2>{}, masked, in2, t);
    const int last = t - kLastStep;
    if (!Masked || (last >= 0 && last < n))
      _mm_store_pd(signal + 2 * last, _mm256_extractf128_pd(out[2], 1));
  };

  int t = 0;
  for (; t < kLastStep; ++t)
    step(std::true_type{}, t);
  int asides = 0;
  for (; t + 4 <= n; t += 4)
  {
    step(std::false_type{}, t);
    step(std::false_type{}, t + 1);
    step(std::false_type{}, t + 2);
    step(std::false_type{}, t + 3);
    aside(asides++);
  }
  for (; t < n; ++t)
    step(std::false_type{}, t);
  for (; t < n + kLastStep; ++t)
    step(std::true_type{}, t);

  for (int j = 0; j < kRegisters; ++j)
  {
    state1[j] = z1[j];
    state2[j] = z2[j];
  }
  return asides;
}
} // namespace

void filterStereoAvx2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  Coefficients c[kRegisters];
  V z1[kRegisters], z2[kRegisters];
  for (int j = 0; j < kRegisters; ++j)
  {
    c[j] = {lanes(sections, j, &Biquad::a0), lanes(sections, j, &Biquad::a1),
            lanes(sections, j, &Biquad::a2), lanes(sections, j, &Biquad::b1),
            lanes(sections, j, &Biquad::b2)};
    z1[j] = lanes(sections, j, &Biquad::z1);
    z2[j] = lanes(sections, j, &Biquad::z2);
  }
  const V mix = L::set1(kSaturationMix);
  for (int start = 0; start < nFrames; start += kChunk)
  {
    const int n = nFrames - start < kChunk ? nFrames - start : kChunk;
    // All inputs of the chunk are read before any output is written, so outputs may be the
    // inputs. Four frames of a channel at a time: the narrowed samples, interleaved into
    // [left, right] per frame for the wavefront; the saturation terms, most of them beside the
    // wavefront's steps.
    alignas(32) double signal[2 * kChunk];
    alignas(32) double dryLeft[kChunk];
    alignas(32) double dryRight[kChunk];
    for (int i = 0; i < n; i += 4)
    {
      const int count = n - i < 4 ? n - i : 4;
      const V left = L::narrow(load(inputs[0] + start + i, count));
      const V right = L::narrow(load(inputs[1] + start + i, count));
      const V even = _mm256_unpacklo_pd(left, right); // frames 0 and 2
      const V odd = _mm256_unpackhi_pd(left, right);  // frames 1 and 3
      _mm256_store_pd(signal + 2 * i, _mm256_permute2f128_pd(even, odd, 0x20));
      _mm256_store_pd(signal + 2 * i + 4, _mm256_permute2f128_pd(even, odd, 0x31));
    }
    const auto saturateGroup = [&](int group) __attribute__((always_inline))
    {
      const int i = 4 * group;
      const int count = n - i < 4 ? n - i : 4;
      const V left = load(inputs[0] + start + i, count);
      const V right = load(inputs[1] + start + i, count);
      _mm256_store_pd(dryLeft + i, L::mul(mix, saturation::saturate<L>(left)));
      _mm256_store_pd(dryRight + i, L::mul(mix, saturation::saturate<L>(right)));
    };
    for (int group = runChunk(c, z1, z2, signal, n, saturateGroup); 4 * group < n; ++group)
      saturateGroup(group);
    for (int i = 0; i < n; i += 4)
    {
      const int count = n - i < 4 ? n - i : 4;
      const V frames01 = _mm256_load_pd(signal + 2 * i);
      const V frames23 = _mm256_load_pd(signal + 2 * i + 4);
      // [l0 l2 l1 l3] and [r0 r2 r1 r3], then into frame order.
      const V left = _mm256_permute4x64_pd(_mm256_unpacklo_pd(frames01, frames23), 0xD8);
      const V right = _mm256_permute4x64_pd(_mm256_unpackhi_pd(frames01, frames23), 0xD8);
      store(outputs[0] + start + i, count, L::add(left, _mm256_load_pd(dryLeft + i)));
      store(outputs[1] + start + i, count, L::add(right, _mm256_load_pd(dryRight + i)));
    }
  }
  for (int j = 0; j < kRegisters; ++j)
  {
    store(sections, j, &Biquad::z1, z1[j]);
    store(sections, j, &Biquad::z2, z2[j]);
  }
}

#endif
