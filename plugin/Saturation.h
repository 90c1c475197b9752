#pragma once

#include <emmintrin.h>

// The soft saturation of the dry signal, sat(x) = 1 - e^-x above zero and e^x - 1 otherwise,
// for two samples at once in the lanes of one SSE2 register. It is the project's own code rather
// than the C library's exp, so the term is the same bits on every machine whichever exp a C
// library picks (with or without FMA), and so the engine and its per-frame reference share it.
//
// Both branches are -expm1(-|x|) with the sign of x, which is how it is computed: without a
// branch, and without forming e^t and then subtracting 1, so results near zero keep their
// relative precision. The result is faithfully rounded, less than 0.85 ulp from the exact value
// for every double; sat(+-0) = +-0, sat(+-inf) = +-1, NaN stays NaN.
namespace saturation
{
// ln 2 in two parts: the high part has 32 significant bits, so k * kLn2Hi is exact.
inline constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
inline constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
inline constexpr double kInvLn2 = 0x1.71547652b82fep+0;

// Below this, e^t is less than half an ulp of 1 and e^t - 1 is -1 to the last bit; the clamp
// keeps the exponent of 2^k in range.
inline constexpr double kLowest = -40.0;

// Adding 1.5 * 2^52 to t / ln 2 rounds it to the nearest integer k and leaves k in the low
// mantissa bits; the 1023 beside it makes those bits, shifted into the exponent field, 2^k.
inline constexpr double kShifter = 0x1.8p52 + 1023.0;

// e^r - 1 = r + r^2/2 + r^3 P(r) for |r| <= ln2 / 2: P is the minimax polynomial for the relative
// error of the whole, below 2^-59 with these coefficients (tools/saturation/minimax.py).
inline constexpr double kP[] = {0x1.5555555555559p-3,  0x1.5555555555548p-5,  0x1.111111110f7d3p-7,
                                0x1.6c16c16c1cd48p-10, 0x1.a01a01af814b8p-13, 0x1.a01a0182ef478p-16,
                                0x1.71ddf932d2d98p-19, 0x1.27e52b45d8e31p-22, 0x1.af5d5f922a104p-26,
                                0x1.1ef5237e5cde4p-29};

// e^t - 1 for t <= 0 (or NaN) in both lanes.
inline __m128d expm1NonPositive(__m128d t)
{
  // maxpd returns its second operand when either is NaN, so a NaN passes the clamp.
  t = _mm_max_pd(_mm_set1_pd(kLowest), t);
  const __m128d shifted = _mm_add_pd(_mm_mul_pd(t, _mm_set1_pd(kInvLn2)), _mm_set1_pd(kShifter));
  const __m128d k = _mm_sub_pd(shifted, _mm_set1_pd(kShifter));
  const __m128d scale = _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(shifted), 52));

  // r = t - k ln2, with what the last rounding of r lost kept aside; t - k * kLn2Hi is exact.
  const __m128d d = _mm_sub_pd(t, _mm_mul_pd(k, _mm_set1_pd(kLn2Hi)));
  const __m128d c = _mm_mul_pd(k, _mm_set1_pd(kLn2Lo));
  const __m128d r = _mm_sub_pd(d, c);
  const __m128d rLost = _mm_sub_pd(_mm_sub_pd(d, r), c);

  const __m128d rr = _mm_mul_pd(r, r);
  // P by Estrin's scheme: pairs of terms, then pairs of pairs, so the additions do not wait on
  // one another in a chain ten multiplications long.
  const auto pair = [r](int i)
  { return _mm_add_pd(_mm_set1_pd(kP[i]), _mm_mul_pd(_mm_set1_pd(kP[i + 1]), r)); };
  const __m128d r4 = _mm_mul_pd(rr, rr);
  const __m128d low = _mm_add_pd(pair(0), _mm_mul_pd(pair(2), rr));
  const __m128d high = _mm_add_pd(pair(4), _mm_mul_pd(pair(6), rr));
  const __m128d p = _mm_add_pd(low, _mm_mul_pd(r4, _mm_add_pd(high, _mm_mul_pd(r4, pair(8)))));
  // 2^k (1 + r + rLost + r^2/2 + r^3 P) - 1 = (2^k - 1) + 2^k r + 2^k (rLost + r^2/2 + r^3 P).
  // The first two are summed exactly (2^k - 1 is exact and outweighs 2^k r; for k = 0 it is 0).
  // Of the small rest, what is known early is summed while P is still being evaluated.
  const __m128d a = _mm_sub_pd(scale, _mm_set1_pd(1.0));
  const __m128d s = _mm_mul_pd(scale, r);
  const __m128d hi = _mm_add_pd(a, s);
  const __m128d lo = _mm_add_pd(_mm_sub_pd(a, hi), s);
  const __m128d scaledRr = _mm_mul_pd(scale, rr);
  const __m128d early =
      _mm_add_pd(_mm_add_pd(lo, _mm_mul_pd(scale, rLost)), _mm_mul_pd(_mm_set1_pd(0.5), scaledRr));
  return _mm_add_pd(hi, _mm_add_pd(early, _mm_mul_pd(_mm_mul_pd(scaledRr, r), p)));
}
} // namespace saturation

// sat of both lanes.
inline __m128d saturate(__m128d x)
{
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d m = saturation::expm1NonPositive(_mm_or_pd(x, sign));
  return _mm_or_pd(_mm_andnot_pd(sign, m), _mm_and_pd(sign, x));
}

// sat of one sample.
inline double saturate(double x)
{
  return _mm_cvtsd_f64(saturate(_mm_set_sd(x)));
}
