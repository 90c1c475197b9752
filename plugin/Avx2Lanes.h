#pragma once

#include <immintrin.h>

// The operations of Sse2Lanes.h on the four double lanes of an AVX2 register. Only code compiled
// for AVX2 includes this, and it is reached only where the processor has AVX2.
struct Avx2Lanes
{
  using V = __m256d;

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
};
