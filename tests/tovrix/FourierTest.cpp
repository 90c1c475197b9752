/*
 * Checks spectrum magnitudes, bin lookup and the logarithmic frequency grid against closed forms
 * and fixed values.
 */
#include "Fourier.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

using namespace tovrix::host;

TEST(Spectrum, MatchesTheClosedFormOfAShortFilterScaledByTheImpulse)
{
  // h = 0.25 * [1, 0.5, -0.25]: the response of y[n] = x[n] + 0.5 x[n-1] - 0.25 x[n-2] to 0.25 δ.
  std::vector<double> response(1024, 0.0);
  response[0] = 0.25;
  response[1] = 0.125;
  response[2] = -0.0625;
  const Spectrum s(response, 0.25, 48000.0);
  ASSERT_EQ(s.bins(), 513U);
  for (std::size_t k : {0U, 1U, 100U, 256U, 512U})
  {
    const double w = 2.0 * std::numbers::pi * static_cast<double>(k) / 1024.0;
    const std::complex<double> z = std::polar(1.0, -w);
    const double expected = std::abs(1.0 + 0.5 * z - 0.25 * z * z);
    EXPECT_NEAR(s.magnitude(k), expected, 1e-12) << k;
    EXPECT_NEAR(s.magnitudeDb(k), 20.0 * std::log10(expected), 1e-9);
  }
  EXPECT_DOUBLE_EQ(s.binFrequency(512), 24000.0);
}

TEST(Spectrum, NearestBinIsClampedToTheRange)
{
  // 1000 samples at 1000 Hz put the bins 1 Hz apart, from 0 to 500, so a frequency in Hz is its
  // own bin number.
  const Spectrum s(std::vector<double>(1000, 0.0), 1.0, 1000.0);
  EXPECT_EQ(s.binNear(10.4), 10U);
  EXPECT_EQ(s.binNear(10.6), 11U);
  EXPECT_EQ(s.binNear(-5.0), 0U);
  EXPECT_EQ(s.binNear(1e6), 500U);
}

TEST(Spectrum, LogFrequenciesKeepBothEndsAndEvenRatios)
{
  // Three steps per octave from 10 Hz reach 20480 Hz after 33 steps. The last step, to 24000 Hz,
  // is a ratio of only 1.17 against the full 1.26, so it gets an upper bound instead of an
  // equality.
  const auto f = logFrequencies(10.0, 24000.0, 3);
  EXPECT_DOUBLE_EQ(f.front(), 10.0);
  EXPECT_DOUBLE_EQ(f.back(), 24000.0);
  for (std::size_t i = 1; i + 1 < f.size(); ++i)
    EXPECT_NEAR(f[i] / f[i - 1], std::cbrt(2.0), 1e-12);
  EXPECT_LE(f.back() / f[f.size() - 2], std::cbrt(2.0) + 1e-12);
  EXPECT_EQ(logFrequencies(100.0, 800.0, 1), (std::vector<double>{100.0, 200.0, 400.0, 800.0}));
}
