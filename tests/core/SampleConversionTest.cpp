/*
 * Checks the float to double and double to float conversions of each instruction-set width against
 * the plain casts, bit for bit. One parameterized test runs every length up to the table size for
 * each width, and a width the processor lacks is skipped. Output buffers are one element longer
 * than the tables and filled with a known value, so a store past the requested length shows up.
 * The last test checks that the width chosen by default is the widest one available.
 */
#include "core/SampleConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using sampleconversion::Width;

// Skipping in SetUp keeps the test body from running, so instructions the processor does not know
// are never executed.
class EveryWidth : public testing::TestWithParam<Width>
{
protected:
  void SetUp() override
  {
    if (!sampleconversion::IsAvailable(GetParam()))
      GTEST_SKIP() << "this processor has no " << sampleconversion::WidthName(GetParam())
                   << " conversions";
  }
};

// Equality would reject a NaN against itself and accept -0.0 for 0.0; comparing the bytes tells
// both apart correctly.
template <class T> bool SameBits(T a, T b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// Twenty values, as in kDoubles. The length loop runs to this table's size and reads both tables,
// so kDoubles must not become shorter. A 512-bit register holds eight doubles, so twenty leave
// room for two full steps and a remainder of four.
const std::vector<float> kFloats = {0.1f,  -0.0f,   1e-40f, -kInf,    3.5f, -2.25e30f, 1e-3f,
                                    7.0f,  -1.0f,   0.5f,   kInf,     NAN,  -1e-45f,   1.0f,
                                    2e38f, -0.125f, 6e-39f, 0.33333f, 9.0f, -4.0f};
// Above and at half-way between two floats, beyond the float range, subnormal floats, a double
// below the smallest float, NaN.
const std::vector<double> kDoubles = {1.0 + 0x1p-24 + 0x1p-40,
                                      1.0 + 0x1p-24,
                                      1e39,
                                      -0.0,
                                      1e-50,
                                      -3.0,
                                      0.1,
                                      -1e300,
                                      2.0 + 0x1p-23,
                                      5e-324,
                                      0.3,
                                      1e-40,
                                      NAN,
                                      -1e-45,
                                      0.5,
                                      7.0,
                                      -2e38,
                                      3.4028235e38,
                                      -1e-38,
                                      1.5};

// Every length up to the table's, so each width's loop meets every remainder; nothing past the
// length is written.
TEST_P(EveryWidth, EverySampleOfEveryLengthConvertsAsItsCast)
{
  const Width width = GetParam();
  for (int n = 0; n <= static_cast<int>(kFloats.size()); ++n)
  {
    // 42 is not among the inputs, so an element still holding it was not written.
    std::vector<double> widened(kFloats.size() + 1, 42.0);
    sampleconversion::Widen(width, kFloats.data(), widened.data(), n);
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(SameBits(widened[i], static_cast<double>(kFloats[i]))) << n << ": " << i;
    for (std::size_t i = n; i < widened.size(); ++i)
      EXPECT_EQ(widened[i], 42.0) << n << ": " << i;

    for (bool accumulate : {false, true})
    {
      // 0.75 is both the guard value and the earlier content that accumulating adds to: an input
      // of 0.5 gives 0.5 when replacing and 1.25 when accumulating.
      std::vector<float> narrowed(kDoubles.size() + 1, 0.75f);
      sampleconversion::Narrow(width, kDoubles.data(), narrowed.data(), n, accumulate);
      for (int i = 0; i < n; ++i)
      {
        // The value is rounded to float before the addition. 1 + 2^-24 lies half-way and goes to
        // the even neighbour, 1; with 2^-40 more it goes up to 1 + 2^-23.
        const float cast = static_cast<float>(kDoubles[i]);
        EXPECT_TRUE(SameBits(narrowed[i], accumulate ? 0.75f + cast : cast))
            << n << ": " << i << (accumulate ? ", accumulating" : "");
      }
      for (std::size_t i = n; i < narrowed.size(); ++i)
        EXPECT_EQ(narrowed[i], 0.75f) << n << ": " << i;
    }
  }
}

// The names become part of the test names, so WidthName may return only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Widths, EveryWidth,
                         testing::Values(Width::kScalar, Width::kSse2, Width::kAvx, Width::kAvx512),
                         [](const testing::TestParamInfo<Width>& info)
                         { return sampleconversion::WidthName(info.param); });

TEST(SampleConversion, TheWidestAvailableIsChosen)
{
  const Width widest = sampleconversion::Widest();
  EXPECT_TRUE(sampleconversion::IsAvailable(widest));
  // Relies on the enumerators being consecutive, from narrow to wide, with kAvx512 last. If that
  // is the widest available, the loop does not run.
  for (Width wider = static_cast<Width>(static_cast<int>(widest) + 1); wider <= Width::kAvx512;
       wider = static_cast<Width>(static_cast<int>(wider) + 1))
    EXPECT_FALSE(sampleconversion::IsAvailable(wider)) << sampleconversion::WidthName(wider);
}
} // namespace
