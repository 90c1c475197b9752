#pragma once

#include "BaselineLanes.h"

// The soft saturation of the dry signal, sat(x) = 1 - e^-x above zero and e^x - 1 otherwise,
// in every lane of a vector register (Sse2Lanes.h, Avx2Lanes.h, NeonLanes.h). It is the project's
// own code rather than the C library's exp, so the term is the same bits on every machine whichever
// exp a C library picks (with or without FMA), and so the engine and its per-frame reference share
// it.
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

// sat in two halves, sat(x) = finish(reduce(x)): the argument reduction of e^t - 1 for
// t = -|x|, then the polynomial and the sums. Each half is a dependency chain about half as long
// as the whole, so a loop that runs the halves in passes of their own keeps fewer operations
// waiting in the processor's schedulers and overlaps more of them; the operations and their order
// are the same either way.
template <typename L> struct Reduced
{
  // t - k ln2 and what its last rounding lost, 2^k, and the sign of x.
  typename L::V r, rLost, scale, sign;
};

template <typename L> __attribute__((always_inline)) inline Reduced<L> reduce(typename L::V x)
{
  using V = typename L::V;
  const V sign = L::set1(-0.0);
  // max returns its second operand when either is NaN, so a NaN passes the clamp.
  const V t = L::max(L::set1(kLowest), L::bitOr(x, sign));
  const V shifted = L::add(L::mul(t, L::set1(kInvLn2)), L::set1(kShifter));
  const V k = L::sub(shifted, L::set1(kShifter));
  const V scale = L::shiftIntoExponent(shifted);

  // r = t - k ln2, with what the last rounding of r lost kept aside; t - k * kLn2Hi is exact.
  const V d = L::sub(t, L::mul(k, L::set1(kLn2Hi)));
  const V c = L::mul(k, L::set1(kLn2Lo));
  const V r = L::sub(d, c);
  return {r, L::sub(L::sub(d, r), c), scale, L::bitAnd(sign, x)};
}

template <typename L>
__attribute__((always_inline)) inline typename L::V finish(const Reduced<L>& reduced)
{
  using V = typename L::V;
  const V r = reduced.r;
  const V scale = reduced.scale;
  const V rr = L::mul(r, r);
  // P by Estrin's scheme: pairs of terms, then pairs of pairs, so the additions do not wait on
  // one another in a chain ten multiplications long.
  const auto pair = [r](int i) { return L::add(L::set1(kP[i]), L::mul(L::set1(kP[i + 1]), r)); };
  const V r4 = L::mul(rr, rr);
  const V low = L::add(pair(0), L::mul(pair(2), rr));
  const V high = L::add(pair(4), L::mul(pair(6), rr));
  const V p = L::add(low, L::mul(r4, L::add(high, L::mul(r4, pair(8)))));
  // 2^k (1 + r + rLost + r^2/2 + r^3 P) - 1 = (2^k - 1) + 2^k r + 2^k (rLost + r^2/2 + r^3 P).
  // The first two are summed exactly (2^k - 1 is exact and outweighs 2^k r; for k = 0 it is 0).
  // Of the small rest, what is known early is summed while P is still being evaluated.
  const V a = L::sub(scale, L::set1(1.0));
  const V s = L::mul(scale, r);
  const V hi = L::add(a, s);
  const V lo = L::add(L::sub(a, hi), s);
  const V scaledRr = L::mul(scale, rr);
  const V early = L::add(L::add(lo, L::mul(scale, reduced.rLost)), L::mul(L::set1(0.5), scaledRr));
  // e^t - 1 = -sat(|x|), given the sign of x.
  const V m = L::add(hi, L::add(early, L::mul(L::mul(scaledRr, r), p)));
  return L::bitOr(L::bitAndNot(L::set1(-0.0), m), reduced.sign);
}

// sat of every lane of L.
template <typename L> __attribute__((always_inline)) inline typename L::V saturate(typename L::V x)
{
  return finish<L>(reduce<L>(x));
}
} // namespace saturation

// sat of one sample, in a lane of the baseline's register.
inline double saturate(double x)
{
  double out, unused;
  BaselineLanes::store(&out, &unused, saturation::saturate<BaselineLanes>(BaselineLanes::set1(x)));
  return out;
}
