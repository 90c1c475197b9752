#pragma once

#include <immintrin.h>

// The operations of Sse2Lanes.h on the four double lanes of an AVX2 register, and what the
// stacked filtering (StereoFilterStacked.h) needs besides: two stages of both channels per
// register. Only code compiled for AVX2 includes this, and it is reached only where the
// processor has AVX2.
struct Avx2Lanes
{
  using V = __m256d;
  static constexpr int kLanes = 4;
  static constexpr int kStagesPerRegister = 2;
  static constexpr int kLag = 2;

  static V set1(double x) { return _mm256_set1_pd(x); }
  static V add(V a, V b) { return _mm256_add_pd(a, b); }
  static V sub(V a, V b) { return _mm256_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
  // b where either operand is NaN.
  static V max(V a, V b) { return _mm256_max_pd(a, b); }
  static V bitOr(V a, V b) { return _mm256_or_pd(a, b); }
  static V bitAnd(V a, V b) { return _mm256_and_pd(a, b); }
  // ~a & b
  static V bitAndNot(V a, V b) { return _mm256_andnot_pd(a, b); }
  static V shiftIntoExponent(V a)
  {
    return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(a), 52));
  }
  static V narrow(V x) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(x)); }

  // Aligned to the register's width.
  static V load(const double* p) { return _mm256_load_pd(p); }
  static void store(double* p, V v) { _mm256_store_pd(p, v); }
  // The first count (1 to kLanes) lanes, unaligned; the others read as zero and are not written.
  static V loadFirst(const double* p, int count)
  {
    return count == kLanes ? _mm256_loadu_pd(p) : _mm256_maskload_pd(p, firstLanes(count));
  }
  static void storeFirst(double* p, int count, V v)
  {
    if (count == kLanes)
      _mm256_storeu_pd(p, v);
    else
      _mm256_maskstore_pd(p, firstLanes(count), v);
  }
  // updated where 0 <= frame < limit, otherwise old.
  static V updateInside(V frame, V limit, V old, V updated)
  {
    const V inside = _mm256_and_pd(_mm256_cmp_pd(frame, _mm256_setzero_pd(), _CMP_GE_OQ),
                                   _mm256_cmp_pd(frame, limit, _CMP_LT_OQ));
    return _mm256_blendv_pd(old, updated, inside);
  }
  // updated in the lanes whose bits Lanes sets, otherwise old.
  template <int Lanes> static V blend(V old, V updated)
  {
    return _mm256_blend_pd(old, updated, Lanes);
  }
  // [pair, v's pairs but the last]
  static V shiftInPair(__m128d pair, V v)
  {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(pair), _mm256_castpd256_pd128(v), 1);
  }
  template <int I> static __m128d pairAt(V v) { return _mm256_extractf128_pd(v, I); }
  // kLanes frames of two channels into [left, right] per frame, aligned.
  static void interleave(V left, V right, double* out)
  {
    const V even = _mm256_unpacklo_pd(left, right); // frames 0 and 2
    const V odd = _mm256_unpackhi_pd(left, right);  // frames 1 and 3
    _mm256_store_pd(out, _mm256_permute2f128_pd(even, odd, 0x20));
    _mm256_store_pd(out + 4, _mm256_permute2f128_pd(even, odd, 0x31));
  }
  static void deinterleave(const double* in, V& left, V& right)
  {
    const V frames01 = _mm256_load_pd(in);
    const V frames23 = _mm256_load_pd(in + 4);
    // [l0 l2 l1 l3] and [r0 r2 r1 r3], then into frame order.
    left = _mm256_permute4x64_pd(_mm256_unpacklo_pd(frames01, frames23), 0xD8);
    right = _mm256_permute4x64_pd(_mm256_unpackhi_pd(frames01, frames23), 0xD8);
  }

private:
  static __m256i firstLanes(int count)
  {
    return _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), _mm256_setr_epi64x(0, 1, 2, 3));
  }
};
