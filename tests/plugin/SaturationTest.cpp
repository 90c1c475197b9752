#include "Saturation.h"
#include "DenormalGuard.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// The saturation term is the project's own exponential; these tests are the evidence that it is
// still the formula: sat(x) = 1 - e^-x above zero, e^x - 1 otherwise, within a stated error of
// the exact value for every input a host can send.
namespace
{
// Largest error of saturate() in units in the last place of the exact result: the final
// rounding's half ulp plus at most a third of an ulp from the steps before it. Below 1 means
// faithfully rounded: the result is one of the two doubles around the exact value.
constexpr long double kUlpBound = 0.85L;

// The exact value, from the extended-precision expm1 of the C library.
long double exactSat(double x)
{
  const long double m = -std::expm1(-std::fabs(static_cast<long double>(x)));
  return std::signbit(x) ? -m : m;
}

// The spacing of doubles at the magnitude of v; the subnormal spacing below DBL_MIN.
long double ulpAt(long double v)
{
  const double d = std::fabs(static_cast<double>(v));
  if (d < DBL_MIN) return std::numeric_limits<double>::denorm_min();
  int exponent = 0;
  std::frexp(d, &exponent);
  return std::ldexp(1.0L, exponent - DBL_MANT_DIG);
}

long double ulpError(double x)
{
  const long double exact = exactSat(x);
  return std::fabs(static_cast<long double>(saturate(x)) - exact) / ulpAt(exact);
}

bool sameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every binade from the smallest subnormal past the clamp at -40, densely, and the points where
// the range reduction moves to the next multiple of ln 2 (k changes at odd multiples of ln2 / 2).
// Each point sits at a random place in its slot of the binade, so its mantissa uses all bits.
std::vector<double> sweep()
{
  std::vector<double> xs;
  std::mt19937_64 rng(14);
  for (int e = -1074; e <= 6; ++e)
  {
    // Densest where the polynomial and the range reduction both matter.
    const int perBinade = e < -30 ? 512 : (e >= -3 && e <= 5 ? 65536 : 2048);
    for (int i = 0; i < perBinade; ++i)
    {
      const double inSlot = std::ldexp(static_cast<double>(rng() >> 11), -53);
      xs.push_back(std::ldexp(1.0 + (i + inSlot) / perBinade, e));
    }
  }
  for (int k = 0; k < 60; ++k)
  {
    double x = (k + 0.5) * 0.6931471805599453;
    for (int i = 0; i < 64; ++i)
      x = std::nextafter(x, 0.0);
    for (int i = 0; i < 128; ++i, x = std::nextafter(x, 100.0))
      xs.push_back(x);
  }
  return xs;
}

TEST(Saturation, IsTheSoftClipOfTheDrySample)
{
  EXPECT_EQ(saturate(0.0), 0.0);
  EXPECT_EQ(saturate(1e6), 1.0);
  EXPECT_EQ(saturate(-1e6), -1.0);
  EXPECT_DOUBLE_EQ(saturate(0.5), 1.0 - std::exp(-0.5));
  EXPECT_DOUBLE_EQ(saturate(-0.5), std::exp(-0.5) - 1.0);
  EXPECT_NEAR(saturate(1e-4), 1e-4, 1e-8);
}

TEST(Saturation, IsWithinTheBoundOfTheExactValueOverADenseSweep)
{
  long double worst = 0.0L;
  double worstAt = 0.0;
  for (double magnitude : sweep())
    for (double x : {magnitude, -magnitude})
      if (const long double error = ulpError(x); error > worst)
      {
        worst = error;
        worstAt = x;
      }
  EXPECT_LT(worst, kUlpBound) << "at x = " << std::hexfloat << worstAt;
}

TEST(Saturation, IsOddToTheLastBit)
{
  for (double x : sweep())
    ASSERT_TRUE(sameBits(saturate(-x), -saturate(x))) << std::hexfloat << x;
}

struct SpecialCase
{
  const char* name;
  double x;
  double expected;
  friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

class SaturationAt : public testing::TestWithParam<SpecialCase>
{
};

TEST_P(SaturationAt, GivesTheExactDouble)
{
  const SpecialCase& c = GetParam();
  const double sat = saturate(c.x);
  if (std::isnan(c.expected))
    EXPECT_TRUE(std::isnan(sat)) << sat;
  else
    EXPECT_TRUE(sameBits(sat, c.expected)) << std::hexfloat << sat << " for " << c.x;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    SpecialValues, SaturationAt,
    testing::Values(SpecialCase{"plusZero", 0.0, 0.0}, SpecialCase{"minusZero", -0.0, -0.0},
                    SpecialCase{"plusInfinity", kInf, 1.0},
                    SpecialCase{"minusInfinity", -kInf, -1.0}, SpecialCase{"nan", kNaN, kNaN},
                    SpecialCase{"minusNaN", -kNaN, kNaN}, SpecialCase{"largest", DBL_MAX, 1.0},
                    SpecialCase{"minusLargest", -DBL_MAX, -1.0},
                    SpecialCase{"fullScaleTimesAMillion", -1e6, -1.0},
                    // Here e^-x is a twentieth of an ulp of 1.
                    SpecialCase{"atTheClamp", 40.0, 1.0},
                    // Near zero the term is x itself, to the last bit.
                    SpecialCase{"smallestNormal", DBL_MIN, DBL_MIN},
                    SpecialCase{"minusSmallestNormal", -DBL_MIN, -DBL_MIN},
                    SpecialCase{"subnormal", 1e-310, 1e-310},
                    SpecialCase{"smallestSubnormal", -kTiny, -kTiny},
                    SpecialCase{"belowHalfAnUlp", 0x1p-54, 0x1p-54}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

TEST(Saturation, LanesAreIndependent)
{
  // A NaN or an infinity in one channel must not touch the other.
  const double values[] = {0.25, -3.0, kNaN, kInf, -0.0, 1e-310, 45.0, -0.3};
  for (double left : values)
    for (double right : values)
    {
      double lanes[2];
      BaselineLanes::store(&lanes[0], &lanes[1],
                           saturation::saturate<BaselineLanes>(BaselineLanes::pair(left, right)));
      const double l = saturate(left);
      const double r = saturate(right);
      EXPECT_TRUE(sameBits(lanes[0], l) || (std::isnan(lanes[0]) && std::isnan(l))) << left;
      EXPECT_TRUE(sameBits(lanes[1], r) || (std::isnan(lanes[1]) && std::isnan(r))) << right;
    }
}

TEST(Saturation, TheProcessingsFloatingPointModeChangesOnlySubnormalInputs)
{
  // The engine and the reference compute the term with flush-to-zero and denormals-are-zero on;
  // for every normal input that mode must give the same bits as the accuracy tests above see.
  const std::vector<double> xs = sweep();
  std::vector<double> plain;
  for (double x : xs)
    plain.push_back(saturate(x));
  const DenormalGuard guard;
  for (std::size_t i = 0; i < xs.size(); ++i)
    if (xs[i] >= DBL_MIN)
      ASSERT_TRUE(sameBits(saturate(xs[i]), plain[i])) << std::hexfloat << xs[i];
    else
      ASSERT_EQ(saturate(xs[i]), 0.0) << std::hexfloat << xs[i];
}
} // namespace
