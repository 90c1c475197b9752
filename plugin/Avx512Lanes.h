/*
 * Wraps AVX-512 intrinsics as stateless functions, so that filtering code written against a lanes
 * type can work on eight doubles at once. Partial loads and stores, range updates and fixed blends
 * express their choice of lanes as an 8-bit mask, bit i standing for lane i. Reordering goes
 * through two-source permutes, whose indices 0 to 7 pick from the first operand and 8 to 15 from
 * the second.
 */
#pragma once

#include <immintrin.h>

// The operations of Avx2Lanes.h on the eight double lanes of an AVX-512 register (AVX512F and
// AVX512DQ): three stages of both channels per register, the last pair of lanes idle. Only code
// compiled for AVX-512 includes this, and it is reached only where the processor has it.
struct Avx512Lanes
{
  using V = __m512d;
  static constexpr int kLanes = 8;
  static constexpr int kStagesPerRegister = 3;
  static constexpr int kLag = 3;

  static V set1(double x) { return _mm512_set1_pd(x); }
  static V add(V a, V b) { return _mm512_add_pd(a, b); }
  static V sub(V a, V b) { return _mm512_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm512_mul_pd(a, b); }
  // b where either operand is NaN.
  static V max(V a, V b) { return _mm512_max_pd(a, b); }
  static V bitOr(V a, V b) { return _mm512_or_pd(a, b); }
  static V bitAnd(V a, V b) { return _mm512_and_pd(a, b); }
  // ~a & b
  static V bitAndNot(V a, V b) { return _mm512_andnot_pd(a, b); }
  // Shifts the raw bits as integers: a lane whose low 12 bits hold 1023 becomes
  // 0x3FF0000000000000, which is 1.0.
  static V shiftIntoExponent(V a)
  {
    return _mm512_castsi512_pd(_mm512_slli_epi64(_mm512_castpd_si512(a), 52));
  }
  static V narrow(V x) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(x)); }

  static V load(const double* p) { return _mm512_load_pd(p); }
  static void store(double* p, V v) { _mm512_store_pd(p, v); }
  static V loadFirst(const double* p, int count)
  {
    // Masked-out lanes are not read from memory, so p may have fewer than eight doubles left.
    return _mm512_maskz_loadu_pd(firstLanes(count), p);
  }
  static void storeFirst(double* p, int count, V v)
  {
    _mm512_mask_storeu_pd(p, firstLanes(count), v);
  }
  static V updateInside(V frame, V limit, V old, V updated)
  {
    // Ordered comparisons are false for NaN, so such a lane keeps old. With limit 3, frames 0 and
    // 2 update while -1 and 3 do not.
    const __mmask8 inside = _mm512_cmp_pd_mask(frame, _mm512_setzero_pd(), _CMP_GE_OQ) &
                            _mm512_cmp_pd_mask(frame, limit, _CMP_LT_OQ);
    return _mm512_mask_blend_pd(inside, old, updated);
  }
  template <int Lanes> static V blend(V old, V updated)
  {
    return _mm512_mask_blend_pd(static_cast<__mmask8>(Lanes), old, updated);
  }
  static V shiftInPair(__m128d pair, V v)
  {
    // Gives [pair0, pair1, v0 to v5] and drops v6 and v7. The cast leaves the lanes above the pair
    // undefined, so no index may be 2 to 7.
    return _mm512_permutex2var_pd(_mm512_castpd128_pd512(pair),
                                  _mm512_setr_epi64(0, 1, 8, 9, 10, 11, 12, 13), v);
  }
  template <int I> static __m128d pairAt(V v) { return _mm512_extractf64x2_pd(v, I); }
  static void interleave(V left, V right, double* out)
  {
    _mm512_store_pd(
        out, _mm512_permutex2var_pd(left, _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11), right));
    _mm512_store_pd(out + 8, _mm512_permutex2var_pd(
                                 left, _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15), right));
  }
  static void deinterleave(const double* in, V& left, V& right)
  {
    const V frames0to3 = _mm512_load_pd(in);
    const V frames4to7 = _mm512_load_pd(in + 8);
    // Memory holds l0 r0 l1 r1 and so on, so even positions are left samples and odd ones right.
    left = _mm512_permutex2var_pd(frames0to3, _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14),
                                  frames4to7);
    right = _mm512_permutex2var_pd(frames0to3, _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15),
                                   frames4to7);
  }

private:
  // A count of 3 gives binary 111. A count of 8 gives 255, all lanes, because the shift is done in
  // 32 bits before the cast.
  static __mmask8 firstLanes(int count) { return static_cast<__mmask8>((1u << count) - 1u); }
};
