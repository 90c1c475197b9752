/*
 * Checks how a parameter stores, converts and prints its value. An Init call sets kind, range,
 * step and shape; after that SetValue takes plain values and SetNormalized takes 0..1 mapped
 * through the shape, and both keep the stored value finite and inside the range. The two differ in
 * rounding: SetNormalized puts int parameters on their steps, SetValue does not. Display
 * conversion takes the value as an argument and is tested with numbers far outside the range.
 */
#include "core/IParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The buffer has the full display length, which GetDisplayForHost relies on since it is given no
// size.
std::string Display(const IParam& p, double value, bool normalized, bool withText = true)
{
  char out[MAX_PARAM_DISPLAY_LEN];
  p.GetDisplayForHost(value, normalized, out, withText);
  return out;
}
} // namespace

TEST(IParam, ConstructedDefaults)
{
  IParam p;
  EXPECT_EQ(p.Type(), IParam::kParamNone);
  EXPECT_EQ(p.GetValue(), 0.0);
  EXPECT_EQ(p.GetMin(), 0.0);
  EXPECT_EQ(p.GetMax(), 1.0);
  EXPECT_EQ(p.GetStep(), 1.0);
  EXPECT_EQ(p.GetShape(), 1.0);
  EXPECT_STREQ(p.GetNameForHost(), "");
  EXPECT_TRUE(p.GetCanAutomate());
  EXPECT_FALSE(p.GetIsMeta());
  EXPECT_FALSE(p.GetNegateDisplay());
}

TEST(IParam, IntRoundsHalfUpOntoItsSteps)
{
  IParam p;
  p.InitInt("FreqL", 0, 0, 11, "", "");
  EXPECT_EQ(p.Type(), IParam::kParamInt);
  EXPECT_EQ(p.GetMax(), 11.0);
  p.SetNormalized(0.5); // 5.5
  EXPECT_EQ(p.GetValue(), 6.0);
  // The normalized value is worked out from the stored 6, so it does not return the 0.5 that was
  // set.
  EXPECT_DOUBLE_EQ(p.GetNormalized(), 6.0 / 11.0);
  p.SetNormalized(1.0);
  EXPECT_EQ(p.GetValue(), 11.0);
  p.SetNormalized(1.3); // beyond the range: limited above by the maximum
  EXPECT_EQ(p.GetValue(), 11.0);
  // Half up, also below zero: -2.5 becomes -2, not -3.
  p.InitInt("Offset", 0, -4, 0);
  // -4 + 0.375 * 4 is -2.5, a tie that tells rounding up from rounding away from zero.
  p.SetNormalized(0.375);
  EXPECT_EQ(p.GetValue(), -2.0);
}

TEST(IParam, InitRanges)
{
  IParam p;
  // A range with no width would make normalizing divide by zero, so the maximum is moved one step
  // above the minimum: 4 becomes 5.
  p.InitInt("Narrow", 4, 4, 4);
  EXPECT_EQ(p.GetMin(), 4.0);
  EXPECT_EQ(p.GetMax(), 5.0);
  EXPECT_EQ(p.GetValue(), 4.0);
  EXPECT_EQ(p.GetDefault(), 4.0);

  IParam e;
  // One entry alone would give the range 0..0, so it is widened to 0..1. Five entries give 0..4.
  e.InitEnum("Mode", 0, 1);
  EXPECT_EQ(e.GetMax(), 1.0);
  e.InitEnum("Mode", 0, 5);
  EXPECT_EQ(e.GetMax(), 4.0);

  IParam d;
  // The widening uses the parameter's own step: 2.0 + 0.5 = 2.5.
  d.InitDouble("Tiny", 0.0, 2.0, 2.0, 0.5);
  EXPECT_EQ(d.GetMax(), 2.5);
}

TEST(IParam, DisplayPrecisionFollowsTheStep)
{
  // The precision is the number of decimals needed to show one step. A step of 1e-9 would need
  // nine and is held at the limit of 6.
  const std::pair<double, int> cases[] = {{1.0, 0},   {0.5, 1}, {0.01, 2},
                                          {0.001, 3}, {2.0, 0}, {1e-9, 6}};
  for (const auto& [step, precision] : cases)
  {
    IParam p;
    p.InitDouble("Gain", 0.0, -16.0, 16.0, step);
    EXPECT_EQ(p.GetDisplayPrecision(), precision) << "step " << step;
  }
}

TEST(IParam, DoubleIsNeverRoundedToItsStep)
{
  IParam p;
  p.InitDouble("GainL", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  p.SetNormalized(0.123456);
  // The exact value is -12.049408; rounding to the 0.01 step would give -12.05. The step sets the
  // display precision of a double, not its stored value.
  EXPECT_EQ(p.GetValue(), -16.0 + 32.0 * 0.123456);
  p.SetValue(3.14159);
  EXPECT_EQ(p.GetValue(), 3.14159);
}

TEST(IParam, ShapeTapersBothWays)
{
  IParam p;
  p.InitDouble("Freq", 0.0, 0.0, 100.0, 0.01, "", "", 2.0);
  // The shape is an exponent on the normalized value: 100 * 0.5^2 = 25, and the way back takes the
  // square root of 0.25.
  EXPECT_EQ(p.GetNonNormalized(0.5), 25.0);
  EXPECT_DOUBLE_EQ(p.GetNormalized(25.0), 0.5);
  // A shape of zero is ignored, as the inverse needs 1 / shape.
  p.SetShape(0.0);
  EXPECT_EQ(p.GetShape(), 2.0);
  p.InitDouble("Freq", 0.0, 0.0, 100.0, 0.01, "", "", 0.0); // shape 0 keeps the shape
  EXPECT_EQ(p.GetShape(), 2.0);
}

TEST(IParam, FirstInitDecidesTheKind)
{
  IParam p;
  // The second Init replaces name, group, range and value but not the type, so the order of the
  // two calls decides how SetNormalized behaves.
  p.InitInt("Steps", 1, 0, 5, "st", "grp");
  p.InitDouble("Gain", 0.5, -1.0, 1.0, 0.1, "dB", "eq");
  EXPECT_EQ(p.Type(), IParam::kParamInt);
  EXPECT_STREQ(p.GetNameForHost(), "Gain");
  EXPECT_STREQ(p.GetParamGroupForHost(), "eq");
  EXPECT_EQ(p.GetMin(), -1.0);
  EXPECT_EQ(p.GetValue(), 0.5);
  // Still an int parameter: SetNormalized rounds to the step.
  p.SetNormalized(0.83); // 0.66, rounded to the 0.1 grid
  // Written as a product because 7 * 0.1 in floating point is not the same double as the literal
  // 0.7, and the comparison is exact.
  EXPECT_EQ(p.GetValue(), 7 * 0.1);
}

TEST(IParam, SetValueClampsAndRefusesNaN)
{
  IParam p;
  p.InitInt("FreqL", 3, 0, 11);
  // The rows share one parameter, so their order counts: the 0.0 expected after NaN is also what
  // minus infinity left behind. 3.5 stays as it is, because SetValue does not round an int
  // parameter.
  const std::pair<double, double> cases[] = {
      {12.0, 11.0}, {-1.0, 0.0}, {3.5, 3.5}, {kInf, 11.0}, {-kInf, 0.0}, {kNaN, 0.0},
  };
  for (const auto& [set, expected] : cases)
  {
    p.SetValue(set);
    EXPECT_EQ(p.GetValue(), expected) << "set " << set;
  }
}

TEST(IParam, SetNormalizedNeverStoresNonFinite)
{
  IParam p;
  p.InitDouble("GainL", 0.0, -16.0, 16.0, 0.01);
  p.SetValue(2.0);
  // NaN cannot be clamped, since comparisons with it are false, so the old value is kept.
  // Infinities have a direction and go to the nearer end.
  p.SetNormalized(kNaN);
  EXPECT_EQ(p.GetValue(), 2.0);
  p.SetNormalized(kInf);
  EXPECT_EQ(p.GetValue(), 16.0);
  p.SetNormalized(-kInf);
  EXPECT_EQ(p.GetValue(), -16.0);
  // A taper that turns a negative normalized value into NaN is refused as well.
  p.SetShape(0.5);
  p.SetValue(1.0);
  // A shape of 0.5 takes the square root of -0.25, which is NaN, so the result has to be checked
  // after the taper as well as before it.
  p.SetNormalized(-0.25);
  EXPECT_EQ(p.GetValue(), 1.0);
}

TEST(IParam, SetNormalizedKeepsTheValueInsideTheRange)
{
  IParam gain;
  gain.InitDouble("GainL", 0.0, -16.0, 16.0, 0.01);
  IParam freq;
  freq.InitInt("FreqL", 3, 0, 11);
  struct Case
  {
    IParam* param;
    double normalized;
    double expected;
  };
  // The int rows are limited after rounding: 1.5 * 11 is 16.5, which rounds to 17 and is then cut
  // to 11.
  const Case cases[] = {
      {&gain, -1.0, -16.0}, {&gain, -0.001, -16.0}, {&gain, 0.0, -16.0}, {&gain, 0.75, 8.0},
      {&gain, 2.0, 16.0},   {&freq, -1.0, 0.0},     {&freq, -0.1, 0.0},  {&freq, 1.5, 11.0},
  };
  for (const Case& c : cases)
  {
    c.param->SetNormalized(c.normalized);
    EXPECT_EQ(c.param->GetValue(), c.expected)
        << c.param->GetNameForHost() << " normalized " << c.normalized;
  }
}

TEST(IParam, DisplayStrings)
{
  IParam gain;
  gain.InitDouble("GainL", 0.0, -16.0, 16.0, 0.01);
  IParam freq;
  freq.InitInt("FreqL", 0, 0, 11);
  IParam onOff;
  onOff.InitBool("Power", false);

  EXPECT_EQ(Display(gain, -3.5, false), "-3.50");
  EXPECT_EQ(Display(gain, 0.5, true), "0.00");
  // SetNormalized would store 3 for the same input, so the text for a value can differ from the
  // value a parameter takes from it.
  EXPECT_EQ(Display(freq, 0.25, true, false), "2"); // 2.75 truncated, not rounded
  EXPECT_EQ(Display(freq, -0.5, false), "0");       // toward zero, without a sign
  EXPECT_EQ(Display(freq, 7.0, false), "7");
  EXPECT_EQ(Display(onOff, 1.0, false), "on");
  EXPECT_EQ(Display(onOff, 0.0, false), "off");
  // With texts switched off the number is printed even though value 1 has an entry.
  EXPECT_EQ(Display(onOff, 1.0, false, false), "1");
  EXPECT_EQ(Display(onOff, 1.7, false), "on"); // the entry of the truncated value
}

TEST(IParam, DisplayOfAnyHostValueStaysInItsBuffer)
{
  IParam freq;
  freq.InitInt("FreqL", 0, 0, 11);
  // Neither value fits a 32-bit int, and 1e20 does not fit 64 bits either, so the truncated number
  // must be printed without a conversion to an integer type.
  EXPECT_EQ(Display(freq, 1e20, false), "100000000000000000000");
  EXPECT_EQ(Display(freq, -3e9, false), "-3000000000");
  IParam gain;
  gain.InitDouble("GainL", 0.0, -16.0, 16.0, 0.01);
  IParam fine;
  fine.InitDouble("Fine", 0.0, 0.0, 1.0, 1e-7);
  EXPECT_EQ(fine.GetDisplayPrecision(), MAX_PARAM_DISPLAY_PRECISION);
  // Every digit is kept, up to the longest a double can print: no number is cut.
  struct Case
  {
    const IParam& param;
    double value;
    std::string head, tail;
    std::size_t length;
  };
  // The lengths are whole digits plus decimals: 35 + 3 for 1e35 and 301 + 3 for 1e300. The last
  // row is the longest: a sign, 309 digits, the point and 6 decimals make 317, which with the
  // terminator fills the buffer exactly.
  const Case cases[] = {
      {gain, 1e35, "99999999999999996863366107917975552", ".00", 38},
      {gain, 1e300, "1000000000000000052504760255204420248704", ".00", 304},
      {fine, -std::numeric_limits<double>::max(), "-179769313486231570814527423731704356798070",
       ".000000", static_cast<std::size_t>(MAX_PARAM_DISPLAY_LEN - 1)},
  };
  for (const Case& c : cases)
  {
    const std::string text = Display(c.param, c.value, false);
    EXPECT_EQ(text.size(), c.length) << c.value;
    EXPECT_EQ(text.substr(0, c.head.size()), c.head) << c.value;
    // The min keeps the start position from wrapping below zero when the text is shorter than the
    // tail; substr would throw on that.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.tail.size())), c.tail) << c.value;
  }
}

TEST(IParam, DisplayTexts)
{
  IParam p;
  p.InitBool("Power", true, "sw");
  EXPECT_EQ(p.GetNDisplayTexts(), 2);
  EXPECT_STREQ(p.GetLabelForHost(), ""); // value 1 has a text
  p.SetValue(0.0);
  EXPECT_STREQ(p.GetLabelForHost(), "");
  int v = -1;
  EXPECT_TRUE(p.MapDisplayText("on", &v));
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(p.MapDisplayText("On", &v)); // exact bytes
  // A failed lookup leaves the output as it was.
  EXPECT_EQ(v, 1);
  EXPECT_STREQ(p.GetDisplayText(0), "off");
  EXPECT_STREQ(p.GetDisplayText(5), "");
  EXPECT_STREQ(p.GetDisplayTextAtIdx(1, &v), "on");
  // A marker value shows that an index out of range writes nothing to the output.
  v = 42;
  EXPECT_STREQ(p.GetDisplayTextAtIdx(2, &v), "");
  EXPECT_STREQ(p.GetDisplayTextAtIdx(-1, &v), "");
  EXPECT_EQ(v, 42);

  p.SetDisplayText(0, "first wins?");
  EXPECT_STREQ(p.GetDisplayText(0), "off"); // appended, the first entry still answers

  IParam plain;
  plain.InitInt("FreqL", 0, 0, 11, "Hz");
  EXPECT_FALSE(plain.MapDisplayText("on", &v));
  EXPECT_STREQ(plain.GetLabelForHost(), "Hz");
  plain.SetDisplayText(3, "");
  plain.SetValue(3.0);
  EXPECT_STREQ(plain.GetLabelForHost(), "Hz"); // an empty text does not hide the label
}

TEST(IParam, LongTextsAreCutToTheirFields)
{
  const std::string longText(40, 'x');
  const std::string cut(MAX_PARAM_NAME_LEN - 1, 'x');
  IParam p;
  p.InitInt(longText.c_str(), 0, 0, 3, longText.c_str(), longText.c_str());
  p.SetDisplayText(1, longText.c_str());
  EXPECT_EQ(p.GetNameForHost(), cut);
  EXPECT_EQ(p.GetParamGroupForHost(), cut);
  EXPECT_EQ(p.GetDisplayText(1), cut);
  // Value 0 has no display text, so the label is returned; at value 1 the text would hide it.
  p.SetValue(0.0);
  EXPECT_EQ(p.GetLabelForHost(), cut);
}

TEST(IParam, DBToAmp)
{
  IParam p;
  p.InitDouble("Gain", 20.0, -40.0, 40.0, 0.01);
  // 10^(20 / 20) = 10, taken from the default, which Init stores as the value. For -6 it is
  // 10^(-0.3), about 0.501.
  EXPECT_NEAR(p.DBToAmp(), 10.0, 1e-9);
  p.SetValue(-6.0);
  EXPECT_NEAR(p.DBToAmp(), 0.501187, 1e-6);
}
