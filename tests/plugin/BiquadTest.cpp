/*
 * Checks a single Biquad section from three sides: how it sounds, which coefficients it holds and
 * how it carries state. For the sound, an impulse goes through process(), dtft() turns the output
 * into a response, and its magnitude is held against the closed forms. Where single-precision
 * output would hide small errors, the response is computed straight from the coefficients instead.
 * The remaining tests compare coefficients and z1/z2 directly, often for exact equality, so a
 * reordered formula can fail them even when it sounds the same.
 */
#include "Biquad.h"
#include "ClosedForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
// The impulse response through process(), long enough for every case below to have decayed.
std::vector<double> impulseResponse(Biquad section, std::size_t length = 1 << 14)
{
  // The section arrives by value, so the caller's state stays untouched, but the copy starts from
  // that state: pass a section whose z1 and z2 are still zero, or the old tail mixes into the
  // result. The default length is 16384 samples.
  std::vector<double> ir(length);
  for (std::size_t n = 0; n < length; ++n)
    ir[n] = section.process(n == 0 ? 1.0f : 0.0f);
  return ir;
}

// The response computed from the five coefficients at normalized frequency f.
std::complex<double> coefficientResponse(const Biquad& b, double f)
{
  // z1 is a delay of one sample at frequency f. In this class the a coefficients form the
  // numerator and the b coefficients the denominator, whose leading term is 1. At f = 0 both
  // powers are 1 and the result is (a0 + a1 + a2) / (1 + b1 + b2).
  const std::complex<double> z1 = std::polar(1.0, -2.0 * closed_form::kPi * f);
  const std::complex<double> z2 = z1 * z1;
  return (b.a0 + b.a1 * z1 + b.a2 * z2) / (1.0 + b.b1 * z1 + b.b2 * z2);
}

struct ResponseCase
{
  const char* name;
  int type;
  double Fc;
  double Q;
  double gainDb;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const ResponseCase& c, std::ostream* os) { *os << c.name; }
};

class BiquadResponse : public testing::TestWithParam<ResponseCase>
{
};

TEST_P(BiquadResponse, MatchesTheClosedFormMagnitude)
{
  const ResponseCase& c = GetParam();
  Biquad section;
  section.setBiquad(c.type, c.Fc, c.Q, c.gainDb);
  const std::vector<double> ir = impulseResponse(section);
  // The points around Fc follow the case, since that is where the curve bends most. With the
  // largest Fc of 0.18 the factor 1.4 gives 0.252, still below the limit of 0.5.
  for (double f : {0.002, 0.01, c.Fc * 0.7, c.Fc, c.Fc * 1.4, 0.2, 0.33, 0.45})
  {
    const double expected = closed_form::magnitude(c.type, c.Fc, c.Q, c.gainDb, f);
    const double measured = std::abs(closed_form::dtft(ir, f));
    // Single-precision output rounding bounds the agreement.
    EXPECT_NEAR(measured, expected, 2e-6 + 2e-6 * expected) << c.name << " at f = " << f;
  }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndGainSign, BiquadResponse,
    testing::Values(ResponseCase{"lowpass", kLowpass, 0.1, 0.707, 0.0},
                    ResponseCase{"lowpassResonant", kLowpass, 0.05, 4.0, 0.0},
                    ResponseCase{"highpass", kHighpass, 0.08, 1.0, 0.0},
                    ResponseCase{"bandpass", kBandpass, 0.12, 2.0, 0.0},
                    ResponseCase{"notch", kNotch, 0.15, 3.0, 0.0},
                    ResponseCase{"peakBoost", kPeak, 0.06, 1.4, 9.0},
                    ResponseCase{"peakCut", kPeak, 0.06, 5.0, -12.0},
                    ResponseCase{"lowShelfBoost", kLowShelf, 0.04, 0.707, 6.0},
                    ResponseCase{"lowShelfCut", kLowShelf, 0.04, 0.707, -10.0},
                    ResponseCase{"highShelfBoost", kHighShelf, 0.18, 0.707, 8.0},
                    ResponseCase{"highShelfCut", kHighShelf, 0.18, 0.707, -7.5}),
    [](const testing::TestParamInfo<ResponseCase>& info) { return info.param.name; });

TEST(Biquad, PeakAndShelfCutsAreTheInverseOfTheirBoosts)
{
  // A boost followed by a cut of the same size must cancel at each frequency. Using the
  // coefficients avoids the float output of process(), which is why the bound can be as tight as
  // 1e-12.
  for (int type : {kPeak, kLowShelf, kHighShelf})
  {
    const Biquad boost(type, 0.07, 1.4, 6.0);
    const Biquad cut(type, 0.07, 1.4, -6.0);
    for (double f = 0.001; f < 0.5; f += 0.0234)
      EXPECT_NEAR(std::abs(coefficientResponse(boost, f)) * std::abs(coefficientResponse(cut, f)),
                  1.0, 1e-12)
          << "type " << type << " at f = " << f;
  }
}

TEST(Biquad, NanGainTakesTheCutRow)
{
  // Only the cut row puts the gain into the denominator.
  const Biquad peak(kPeak, 0.1, 1.0, std::nan(""));
  EXPECT_TRUE(std::isnan(peak.b2));
}

TEST(Biquad, PeakAtZeroDecibelsIsFlat)
{
  Biquad section;
  section.setBiquad(kPeak, 0.03, 1.4, 0.0);
  // At 0 dB the numerator and denominator are the same polynomial. Only a0, a quotient of equal
  // values, is allowed rounding; the other pairs must match exactly, or a residue would build up
  // in the state.
  EXPECT_NEAR(section.a0, 1.0, 1e-15);
  EXPECT_EQ(section.a1, section.b1);
  EXPECT_EQ(section.a2, section.b2);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> signal(-1.0f, 1.0f);
  for (int i = 0; i < 10000; ++i)
  {
    const float in = signal(rng);
    EXPECT_NEAR(section.process(in), in, 1e-6f);
  }
}

TEST(Biquad, LowpassAtAQuarterOfTheRate)
{
  Biquad section;
  section.setBiquad(kLowpass, 0.25, 0.707, 0.0);
  // At Fc = 0.25 the prewarped corner tan(pi Fc) is 1, so the usual divisor 1 + K/Q + K*K becomes
  // 2 + 1/Q, and norm is about 0.2929. The b1 term is proportional to K*K - 1 and vanishes except
  // for the rounding of tan().
  const double norm = 1.0 / (2.0 + 1.0 / 0.707);
  EXPECT_NEAR(section.a0, norm, 1e-15);
  EXPECT_EQ(section.a2, section.a0);
  EXPECT_EQ(section.a1, 2.0 * section.a0);
  EXPECT_NEAR(section.b1, 0.0, 1e-15);
  EXPECT_NEAR(section.b2, (2.0 - 1.0 / 0.707) * norm, 1e-15);
}

TEST(Biquad, DefaultSectionPassesItsInputUntilASetterRuns)
{
  Biquad section;
  // Exact equality needs a plain pass-through: 3.0e-39f is subnormal as a float and must survive
  // too. The type, Fc and Q checked below are only stored values; the coefficients do not follow
  // from them until a setter runs.
  for (float in : {0.0f, 1.0f, -0.25f, 3.0e-39f, 1.0e30f, -7.125f})
    EXPECT_EQ(section.process(in), in);
  EXPECT_EQ(section.type, kLowpass);
  EXPECT_EQ(section.Fc, 0.5);
  EXPECT_EQ(section.Q, 0.707);
}

TEST(Biquad, SettersKeepTheStateAndTheValueConstructorClearsIt)
{
  Biquad section;
  section.setBiquad(kPeak, 0.05, 1.4, 6.0);
  section.process(1.0f);
  section.process(0.5f);
  const double z1 = section.z1;
  const double z2 = section.z2;
  // Without nonzero state the later comparisons would pass even if a setter had cleared it.
  ASSERT_NE(z1, 0.0);
  ASSERT_NE(z2, 0.0);
  section.setBiquad(kLowpass, 0.2, 0.9, 0.0);
  section.setType(kHighShelf);
  section.setFc(0.1);
  section.setQ(2.0);
  // After this call the section has the same four settings as the one constructed below. Their
  // coefficients must agree exactly, so no trace of the earlier peak or lowpass may remain.
  section.setPeakGain(-3.0);
  EXPECT_EQ(section.z1, z1);
  EXPECT_EQ(section.z2, z2);

  const Biquad constructed(kHighShelf, 0.1, 2.0, -3.0);
  EXPECT_EQ(constructed.z1, 0.0);
  EXPECT_EQ(constructed.z2, 0.0);
  EXPECT_EQ(constructed.a0, section.a0);
  EXPECT_EQ(constructed.a1, section.a1);
  EXPECT_EQ(constructed.a2, section.a2);
  EXPECT_EQ(constructed.b1, section.b1);
  EXPECT_EQ(constructed.b2, section.b2);
}

TEST(Biquad, TypesOutsideTheTableKeepTheCoefficients)
{
  for (int type : {7, -1})
  {
    Biquad section;
    section.setBiquad(kNotch, 0.1, 2.0, 0.0);
    const Biquad before = section;
    section.setBiquad(type, 0.3, 0.5, 12.0);
    // The unknown type is still stored; only the notch's coefficients stay in force.
    EXPECT_EQ(section.type, type);
    EXPECT_EQ(section.a0, before.a0) << type;
    EXPECT_EQ(section.a1, before.a1) << type;
    EXPECT_EQ(section.a2, before.a2) << type;
    EXPECT_EQ(section.b1, before.b1) << type;
    EXPECT_EQ(section.b2, before.b2) << type;
  }
}

TEST(Biquad, ProcessRoundsOnlyItsOutputToSinglePrecision)
{
  // The state must carry the unrounded double output, in the documented order of operations.
  Biquad section;
  section.setBiquad(kPeak, 0.011, 5.0, 13.7);
  double z1 = 0.0;
  double z2 = 0.0;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> signal(-1.0f, 1.0f);
  for (int i = 0; i < 4000; ++i)
  {
    const float in = signal(rng);
    const double x = in;
    // The order matters: the output uses the old z1, the new z1 uses the old z2, and z2 is
    // replaced last. For the first sample both states are zero, so out is x * a0 and z1 becomes x
    // * a1 - b1 * out. Feeding the float output back instead of out would soon break the exact
    // comparisons.
    const double out = x * section.a0 + z1;
    z1 = x * section.a1 + z2 - section.b1 * out;
    z2 = x * section.a2 - section.b2 * out;
    ASSERT_EQ(section.process(in), static_cast<float>(out)) << "sample " << i;
    ASSERT_EQ(section.z1, z1);
    ASSERT_EQ(section.z2, z2);
  }
}
} // namespace
