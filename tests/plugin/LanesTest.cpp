#include "BaselineLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The few operations of the processor's baseline lanes type whose rule is not plain IEEE
// arithmetic, so that a port to another instruction set keeps them: the lane order, max's
// choice when a NaN is involved (SSE's, which NEON's own max does not follow), the narrowing's
// rounding and the shift into the exponent field.
namespace
{
using L = BaselineLanes;

struct Lanes
{
  double first, second;
};

Lanes lanesOf(L::V v)
{
  Lanes out;
  L::store(&out.first, &out.second, v);
  return out;
}

std::uint64_t bitsOf(double x)
{
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

TEST(BaselineLanes, PairAndStoreKeepTheLaneOrder)
{
  const Lanes l = lanesOf(L::pair(1.5, -2.5));
  EXPECT_EQ(l.first, 1.5);
  EXPECT_EQ(l.second, -2.5);
}

TEST(BaselineLanes, MaxGivesTheSecondOperandWhereEitherIsNaN)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Lanes nanFirst = lanesOf(L::max(L::pair(nan, -40.0), L::pair(-40.0, nan)));
  EXPECT_EQ(nanFirst.first, -40.0);
  EXPECT_TRUE(std::isnan(nanFirst.second));
  const Lanes ordered = lanesOf(L::max(L::pair(3.0, -0.0), L::pair(2.0, 0.0)));
  EXPECT_EQ(ordered.first, 3.0);
  // Equal operands, -0 and +0: the second.
  EXPECT_EQ(bitsOf(ordered.second), bitsOf(0.0));
}

TEST(BaselineLanes, NarrowRoundsToTheNearestFloatTiesToEven)
{
  // 1 + 2^-24 lies halfway between 1 and the next float: the even one, 1, wins; a hair above it
  // rounds up.
  const Lanes l = lanesOf(L::narrow(L::pair(1.0 + 0x1p-24, 1.0 + 0x1p-24 + 0x1p-40)));
  EXPECT_EQ(l.first, 1.0);
  EXPECT_EQ(l.second, 1.0 + 0x1p-23);
}

TEST(BaselineLanes, BitOperationsAndTheShiftIntoTheExponent)
{
  // The low bits 1023 + 3 become the exponent field of 2^3; the sign bit is set and cleared.
  std::uint64_t biased = 1023 + 3;
  double k;
  std::memcpy(&k, &biased, sizeof k);
  const Lanes shifted = lanesOf(L::shiftIntoExponent(L::pair(k, k)));
  EXPECT_EQ(shifted.first, 8.0);
  const L::V sign = L::set1(-0.0);
  const Lanes bits = lanesOf(L::bitOr(L::pair(2.0, -3.0), sign));
  EXPECT_EQ(bits.first, -2.0);
  EXPECT_EQ(lanesOf(L::bitAndNot(sign, L::pair(-2.0, 5.0))).first, 2.0);
  EXPECT_EQ(lanesOf(L::bitAnd(sign, L::pair(-2.0, 5.0))).second, 0.0);
}
} // namespace
