/*
 * Feeds stereo blocks to an EqualizerEngine and checks the output sample by sample, against a
 * second engine or against the closed-form magnitude responses. An engine carries its filter state
 * from one process call to the next, so the order of the runs within a test is part of what it
 * checks. Tests that need a known state start a new engine or copy one at the right moment. The
 * settings are handed over with each call and stay outside the engine.
 */
#include "EqualizerEngine.h"
#include "ClosedForm.h"
#include "EqualizerChain.h"
#include "FloatingPointControl.h"
#include "Saturation.h"
#include "StereoBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr double kPi = closed_form::kPi;

class EqualizerEngineTest : public testing::Test
{
protected:
  // Uses the fixture's one engine, so successive runs continue the same signal.
  void run(StereoBlock& in, StereoBlock& out, double bypass = 0.0, double rate = 48000.0)
  {
    engine.process(settings, rate, bypass, in.in(), out.out(), static_cast<int>(in.frames()));
  }

  StereoBlock sine(std::size_t frames, double hz, double amplitude, double rate = 48000.0)
  {
    StereoBlock block(frames);
    for (std::size_t n = 0; n < frames; ++n)
    {
      block.left[n] = amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(n) / rate);
      // The right channel is the left one inverted, so swapped or mixed channels cannot go
      // unnoticed.
      block.right[n] = -block.left[n];
    }
    return block;
  }

  SharedEqualizerSettings settings;
  EqualizerEngine engine;
};

TEST_F(EqualizerEngineTest, NoFramesWritesNothingAndKeepsTheState)
{
  StereoBlock signal = sine(256, 440.0, 0.5);
  StereoBlock first(256);
  run(signal, first);
  // Copied after the first block, so the twin holds the state that the calls without frames must
  // leave alone.
  EqualizerEngine twin = engine;
  for (int frames : {0, -1})
  {
    // The marker value shows any write, even one of zeros.
    StereoBlock out(4, 123.0);
    engine.process(settings, 48000.0, 0.0, signal.in(), out.out(), frames);
    EXPECT_EQ(out.left, std::vector<double>(4, 123.0));
    EXPECT_EQ(out.right, std::vector<double>(4, 123.0));
  }
  StereoBlock a(256), b(256);
  run(signal, a);
  twin.process(settings, 48000.0, 0.0, signal.in(), b.out(), 256);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}

TEST_F(EqualizerEngineTest, BypassAtOnePassesTheInputBitForBit)
{
  StereoBlock in(8);
  // Negative zero, a subnormal, a NaN and extreme sizes would each change under almost any
  // arithmetic. They are compared as bytes because NaN is unequal to itself and -0.0 equals 0.0.
  in.left = {0.25, -0.0, 4.9e-324, std::numeric_limits<double>::quiet_NaN(), 1e300, -1.0, 0.1, 3.0};
  in.right = {-std::numeric_limits<double>::infinity(), 1e-310, 0.3, -0.3, 0.0, 2.0, -7.5, 1e-40};
  StereoBlock out(8);
  run(in, out, 1.0);
  for (std::size_t n = 0; n < 8; ++n)
  {
    EXPECT_EQ(std::memcmp(&out.left[n], &in.left[n], sizeof(double)), 0) << n;
    EXPECT_EQ(std::memcmp(&out.right[n], &in.right[n], sizeof(double)), 0) << n;
  }
}

TEST_F(EqualizerEngineTest, BypassValuesBelowOneTruncateToProcessing)
{
  StereoBlock in = sine(512, 3000.0, 0.3);
  StereoBlock processed(512);
  engine.process(settings, 48000.0, 0.0, in.in(), processed.out(), 512);
  for (double bypass : {0.7, 0.999})
  {
    // A new engine for each value, to start from the same state as the reference run did.
    EqualizerEngine e;
    StereoBlock out(512);
    e.process(settings, 48000.0, bypass, in.in(), out.out(), 512);
    EXPECT_EQ(out.left, processed.left) << bypass;
    EXPECT_EQ(out.right, processed.right) << bypass;
    // Guards against both runs having merely passed the input through, in which case the checks
    // above would prove nothing.
    EXPECT_NE(out.left, in.left) << bypass;
  }
}

TEST_F(EqualizerEngineTest, BypassFreezesTheSectionStates)
{
  settings.mGainL = 9.0;
  StereoBlock a = sine(300, 250.0, 0.4);
  StereoBlock b = sine(300, 90.0, 0.9);
  StereoBlock c = sine(300, 700.0, 0.2);
  StereoBlock out(300), expected(300);
  EqualizerEngine uninterrupted;
  run(a, out);
  uninterrupted.process(settings, 48000.0, 0.0, a.in(), out.out(), 300);
  // This block goes to one engine only, in bypass. If it touched the states, the two outputs for c
  // would differ.
  run(b, out, 1.0);
  run(c, out);
  uninterrupted.process(settings, 48000.0, 0.0, c.in(), expected.out(), 300);
  EXPECT_EQ(out.left, expected.left);
  EXPECT_EQ(out.right, expected.right);
}

TEST_F(EqualizerEngineTest, DefaultSettingsTurnAQuietSineUpByATenth)
{
  // With flat bands and the cuts at their extremes only the saturation term adds: sat(x) ~ x.
  StereoBlock in = sine(48000, 1000.0, 0.01);
  StereoBlock out(48000);
  run(in, out);
  double peak = 0.0;
  // The first half second is skipped to let the filters settle. The sine passes through with peak
  // 0.01 and the saturation term adds about a tenth of it, 0.001.
  for (std::size_t n = 24000; n < 48000; ++n)
    peak = std::max(peak, std::abs(out.left[n]));
  EXPECT_NEAR(peak, 0.011, 0.00003);
}

// The magnitude response through the engine, from an impulse with the saturation term, which
// the test computes the same way, taken away again.
std::vector<double> chainResponseDb(EqualizerEngine& engine, const SharedEqualizerSettings& s,
                                    double rate, const std::vector<double>& hz)
{
  // The response is summed over these 65536 frames only, so the ringing has to die away within
  // them.
  const std::size_t frames = 1 << 16;
  StereoBlock in(frames), out(frames);
  in.left[0] = in.right[0] = 0.5;
  engine.process(s, rate, 0.0, in.in(), out.out(), static_cast<int>(frames));
  EXPECT_EQ(out.left, out.right) << "the two lanes must compute alike";
  std::vector<double> ir(frames);
  // Saturation is not linear and would spoil the transform, so its share is subtracted first.
  // Dividing by the impulse's height of 0.5 then gives the response to a unit impulse.
  for (std::size_t n = 0; n < frames; ++n)
    ir[n] = (out.left[n] - kSaturationMix * saturate(in.left[n])) / 0.5;
  std::vector<double> db;
  for (double f : hz)
    db.push_back(closed_form::db(std::abs(closed_form::dtft(ir, f / rate))));
  return db;
}

struct ChainCase
{
  const char* name;
  double rate;
  EqualizerSettings settings;
  // GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
  friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
};

// The chain as the equalizer is meant to sound, stage by stage from the closed forms.
double expectedChainDb(const EqualizerSettings& s, double rate, double hz)
{
  // Corners stop at 0.49 of the rate: 20000 Hz at 32000 would be 0.625 and becomes 0.49. The
  // tangent in the closed form has its pole at 0.5.
  auto fc = [rate](double frequency) { return std::min(frequency / rate, 0.49); };
  const double f = hz / rate;
  using closed_form::magnitude;
  // Stages in series multiply their magnitudes. The high band contributes two bells, its own and a
  // second at half the frequency with Q 0.5 and a third of the gain.
  return closed_form::db(magnitude(kPeak, fc(s.mFreqL), s.mQL, s.mGainL, f) *
                         magnitude(kPeak, fc(s.mFreqM), s.mQM, s.mGainM, f) *
                         magnitude(kPeak, fc(s.mFreqH), s.mQH, s.mGainH, f) *
                         magnitude(kPeak, fc(s.mFreqH / 2.0), 0.5, s.mGainH / 3.0, f) *
                         magnitude(kHighpass, fc(s.mLowCutFreq), 1.0, 0.0, f) *
                         magnitude(kLowpass, fc(s.mHighCutFreq), 1.0, 0.0, f));
}

class EngineResponse : public testing::TestWithParam<ChainCase>
{
};

TEST_P(EngineResponse, SoundsAsItsSectionsClosedForms)
{
  const ChainCase& c = GetParam();
  SharedEqualizerSettings shared;
  const EqualizerSettings& s = c.settings;
  shared.mGainL = s.mGainL;
  shared.mGainM = s.mGainM;
  shared.mGainH = s.mGainH;
  shared.mFreqL = s.mFreqL;
  shared.mFreqM = s.mFreqM;
  shared.mFreqH = s.mFreqH;
  shared.mLowCutFreq = s.mLowCutFreq;
  shared.mHighCutFreq = s.mHighCutFreq;
  shared.mQH = s.mQH;
  shared.mQM = s.mQM;
  shared.mQL = s.mQL;
  std::vector<double> hz;
  // Frequencies from half the rate upwards cannot be measured and are dropped: at 22050 Hz the
  // list ends with 9000.
  for (double f : {40.0, 120.0, 220.0, 500.0, 1000.0, 1600.0, 3800.0, 6000.0, 9000.0, 12000.0,
                   15000.0, 18000.0, 21000.0})
    if (f < 0.5 * c.rate) hz.push_back(f);
  EqualizerEngine engine;
  const std::vector<double> measured = chainResponseDb(engine, shared, c.rate, hz);
  for (std::size_t i = 0; i < hz.size(); ++i)
    EXPECT_NEAR(measured[i], expectedChainDb(s, c.rate, hz[i]), 0.01)
        << c.name << " at " << hz[i] << " Hz";
}

// Takes the values band by band, while the struct lists gains, frequencies, cuts and then the Qs
// from high to low. All are doubles, so a mix-up in the order would still compile.
EqualizerSettings with(double gainL, double freqL, double qL, double gainM, double freqM, double qM,
                       double gainH, double freqH, double qH, double lowCut, double highCut)
{
  return {gainL, gainM, gainH, freqL, freqM, freqH, lowCut, highCut, qH, qM, qL};
}

// The last argument names the tests after their cases, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SettingsAndRates, EngineResponse,
    testing::Values(
        ChainCase{"defaults48k", 48000.0, EqualizerSettings{}},
        // +12 dB at 18 kHz through the high band and a wide +4 dB bell at 9 kHz beside it.
        ChainCase{"highBandPlus12", 48000.0,
                  with(0, 500, 1.4, 0, 3800, 1.4, 12, 18000, 1.4, 10, 20000)},
        ChainCase{"narrowBands", 44100.0, with(-16, 220, 5, 10, 1600, 5, -8, 5000, 5, 80, 15000)},
        ChainCase{"wideBandsAndCuts", 96000.0,
                  with(7.5, 120, 1.4, -3.25, 900, 1.4, 16, 10000, 1.4, 500, 5000)},
        // Below 40.8 kHz the high cut and the high band stop just under half the rate.
        ChainCase{"limitedAt32k", 32000.0, with(3, 50, 1.4, 3, 3800, 5, 6, 18000, 1.4, 10, 20000)},
        ChainCase{"limitedAt22k", 22050.0,
                  with(-6, 500, 5, 6, 3000, 1.4, 9, 12000, 5, 160, 20000)}),
    [](const testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST_F(EqualizerEngineTest, SaturationTermStaysWithinATenth)
{
  // The low cut removes a steady input; what is left is the saturated dry signal.
  for (double level : {100.0, -100.0})
  {
    EqualizerEngine e;
    StereoBlock in(48000, level), out(48000);
    e.process(settings, 48000.0, 0.0, in.in(), out.out(), 48000);
    EXPECT_NEAR(out.left.back(), std::copysign(0.1, level), 1e-6) << level;
  }
  // The output starts at 1.0, so zeros in it must have been written by the engine.
  StereoBlock silence(512), out(512, 1.0);
  run(silence, out);
  EXPECT_EQ(out.left, silence.left);
  EXPECT_EQ(out.right, silence.right);
}

TEST_F(EqualizerEngineTest, ANonFiniteInputSpoilsOnlyItsOwnChannelAndBlock)
{
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
  {
    EqualizerEngine hit;
    EqualizerEngine clean;
    StereoBlock in = sine(512, 500.0, 0.5);
    StereoBlock spoilt = in;
    // One bad sample in the left channel; the clean engine gets the same block without it.
    spoilt.left[100] = bad;
    StereoBlock outHit(512), outClean(512);
    hit.process(settings, 48000.0, 0.0, spoilt.in(), outHit.out(), 512);
    clean.process(settings, 48000.0, 0.0, in.in(), outClean.out(), 512);
    EXPECT_EQ(outHit.right, outClean.right) << bad;
    // 1e300 is finite, yet it must overflow inside the filters and end as NaN like the other two.
    EXPECT_TRUE(std::isnan(outHit.left[511])) << bad;
    StereoBlock next = sine(512, 500.0, 0.5);
    // The same engine goes on with a good block: the spoilt state must not reach it, or NaN would
    // feed back through the filters for good.
    hit.process(settings, 48000.0, 0.0, next.in(), outHit.out(), 512);
    EXPECT_TRUE(std::all_of(outHit.left.begin(), outHit.left.end(),
                            [](double v) { return std::isfinite(v) && std::abs(v) < 2.0; }))
        << bad;
  }
}

TEST_F(EqualizerEngineTest, SilenceAfterASignalLeavesNoSubnormalOutput)
{
  // A strong, narrow boost at a low frequency rings for a long time, which takes the decay slowly
  // through the smallest numbers.
  settings.mGainL = 16.0;
  settings.mQL = 5.0;
  settings.mFreqL = 50.0;
  const unsigned long callerMode = floatingPointControl();
  StereoBlock loud = sine(48000, 50.0, 0.9);
  StereoBlock out(48000);
  run(loud, out);
  StereoBlock silence(48000);
  // Sixty seconds of silence in blocks of one second, so the state is carried across many calls as
  // it fades.
  for (int block = 0; block < 60; ++block)
  {
    run(silence, out);
    // Each sample is zero or still a normal number once cast to float, a stricter limit than that
    // of double.
    for (double v : out.left)
      ASSERT_TRUE(v == 0.0 || std::abs(static_cast<float>(v)) >= FLT_MIN) << v;
  }
  // The engine may change the floating-point mode while it works but has to put the caller's back.
  EXPECT_EQ(floatingPointControl(), callerMode);
  // Volatile keeps the division from being worked out at compile time. Half of DBL_MIN is
  // subnormal, so it becomes zero if flushing is still switched on.
  volatile double smallest = DBL_MIN;
  EXPECT_GT(smallest / 2.0, 0.0) << "the caller's mode lost its subnormals";
}
} // namespace
