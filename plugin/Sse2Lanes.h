#pragma once

#include <emmintrin.h>

// The operations the vector code shares, on the two double lanes of an SSE2 register: the
// x86-64 baseline, present on every machine the bundle runs on. Code written against a lanes
// type runs unchanged on other registers (Avx2Lanes.h, NeonLanes.h) with the same IEEE operation
// per lane.
struct Sse2Lanes
{
  using V = __m128d;

  static V set1(double x) { return _mm_set1_pd(x); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  // a > b ? a : b, so b where either operand is NaN.
  static V max(V a, V b) { return _mm_max_pd(a, b); }
  static V bitOr(V a, V b) { return _mm_or_pd(a, b); }
  static V bitAnd(V a, V b) { return _mm_and_pd(a, b); }
  // ~a & b
  static V bitAndNot(V a, V b) { return _mm_andnot_pd(a, b); }
  // Each lane's low 12 bits moved into the sign and exponent field.
  static V shiftIntoExponent(V a)
  {
    return _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(a), 52));
  }
  // Rounds each lane to single precision and back.
  static V narrow(V x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }

  // The two-lane types only: lane 0 and lane 1.
  static V pair(double first, double second) { return _mm_set_pd(second, first); }
  static void store(double* first, double* second, V v)
  {
    _mm_storel_pd(first, v);
    _mm_storeh_pd(second, v);
  }
};
