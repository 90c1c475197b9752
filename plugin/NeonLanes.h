#pragma once

#include <arm_neon.h>

// The operations of Sse2Lanes.h on the two double lanes of a NEON register: the 64-bit Arm
// baseline, present on every such processor. Where the two instruction sets differ, these follow
// SSE2, so that every lane computes the bits it computes there.
struct NeonLanes
{
  using V = float64x2_t;

  static V set1(double x) { return vdupq_n_f64(x); }
  static V add(V a, V b) { return vaddq_f64(a, b); }
  static V sub(V a, V b) { return vsubq_f64(a, b); }
  static V mul(V a, V b) { return vmulq_f64(a, b); }
  // a > b ? a : b, so b where either operand is NaN, as SSE's max; NEON's own returns the NaN.
  static V max(V a, V b) { return vbslq_f64(vcgtq_f64(a, b), a, b); }
  static V bitOr(V a, V b) { return bits(vorrq_u64(bits(a), bits(b))); }
  static V bitAnd(V a, V b) { return bits(vandq_u64(bits(a), bits(b))); }
  // ~a & b
  static V bitAndNot(V a, V b) { return bits(vbicq_u64(bits(b), bits(a))); }
  // Each lane's low 12 bits moved into the sign and exponent field.
  static V shiftIntoExponent(V a) { return bits(vshlq_n_u64(bits(a), 52)); }
  // Rounds each lane to single precision and back.
  static V narrow(V x) { return vcvt_f64_f32(vcvt_f32_f64(x)); }

  // The two-lane types only: lane 0 and lane 1.
  static V pair(double first, double second)
  {
    return vsetq_lane_f64(second, vdupq_n_f64(first), 1);
  }
  static void store(double* first, double* second, V v)
  {
    *first = vgetq_lane_f64(v, 0);
    *second = vgetq_lane_f64(v, 1);
  }

private:
  static uint64x2_t bits(V v) { return vreinterpretq_u64_f64(v); }
  static V bits(uint64x2_t v) { return vreinterpretq_f64_u64(v); }
};
