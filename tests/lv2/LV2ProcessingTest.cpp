// TOVRIX.lv2 processing in process through lilv, sample for sample against TOVRIX.component.
#include "AUReference.h"
#include "LV2Cases.h"
#include "LV2TestHost.h"

#include "core/IEffectBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A count of 1 selects the mono plug-in; other counts get the stereo one, so a wrong count shows
// up later as a mismatch of channels, not here.
const std::string& URIFor(int channels)
{
  return channels == 1 ? kMono : kStereo;
}

// GoogleTest builds a new fixture for each test, so tests share no world. Instances are locals of
// the test bodies and so are destroyed before mWorld, which they were made from.
class LV2Processing : public ::testing::Test
{
protected:
  LV2TestWorld mWorld{TOVRIX_LV2_BUNDLE_PATH};

  // A failed instantiation is recorded by EXPECT_TRUE but does not stop the test; the instance is
  // handed back either way. Tests that expect a refusal build LV2TestInstance themselves.
  std::unique_ptr<LV2TestInstance> Make(int channels, double rate, int maxBlockOption = 0)
  {
    auto plug = std::make_unique<LV2TestInstance>(mWorld, mWorld.Plugin(URIFor(channels)), rate,
                                                  8192, true, maxBlockOption);
    EXPECT_TRUE(plug->Valid());
    return plug;
  }
};

TEST_F(LV2Processing, MatchesTheComponentAtEveryRateMonoAndStereo)
{
  for (const double rate : {44100.0, 48000.0, 96000.0})
  {
    for (const int channels : {1, 2})
    {
      SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(channels) + " channel(s)");
      // 6000 is no multiple of the 512 passed to Process below: 11 * 512 = 5632 leaves 368 frames
      // over.
      const auto in = Noise(channels, 6000);
      auto plug = Make(channels, rate);
      Apply(*plug, kSettings);
      std::vector<std::vector<float>> out;
      plug->Process(in, out, 512);
      const auto reference = RenderThroughAU(in, rate, kSettings);
      EXPECT_EQ(out, reference);
      // Guards the equality above: two renders that both passed the input through would match as
      // well.
      EXPECT_NE(out, in);
    }
  }
}

TEST_F(LV2Processing, ReportsItsOwnFormat)
{
  auto plug = Make(2, 48000.0);
  // The handle is a void pointer, so this cast adjusts nothing: it holds only while the plug-in
  // hands out the address of its IEffectBase part.
  auto* base = static_cast<IEffectBase*>(lilv_instance_get_handle(plug->Instance()));
  EXPECT_EQ(base->GetAPI(), kAPILV2);
}

TEST_F(LV2Processing, AnyBlockLengthGivesTheComponentsSamples)
{
  const auto in = Noise(2, 9000);
  const auto reference = RenderThroughAU(in, 48000.0, kSettings);
  struct Case
  {
    int block;
    int maxBlockOption; // 0: the host states no maximum
  };
  // The last two cases run more frames than the host declared: 777 is 3 * 256 + 9, and 8192 is 128
  // * 64. The samples must still match, so the stated maximum may not cut a run short.
  for (const Case c : {Case{1, 0}, Case{4096, 0}, Case{8192, 0}, Case{777, 256}, Case{8192, 64}})
  {
    SCOPED_TRACE("run of " + std::to_string(c.block) + ", host maximum " +
                 std::to_string(c.maxBlockOption));
    auto plug = Make(2, 48000.0, c.maxBlockOption);
    Apply(*plug, kSettings);
    std::vector<std::vector<float>> out;
    plug->Process(in, out, c.block);
    EXPECT_EQ(out, reference);
  }
}

TEST_F(LV2Processing, RunOfNoFramesWritesNothingAndKeepsTheState)
{
  const auto in = Noise(2, 2048);
  auto plug = Make(2, 48000.0);
  Apply(*plug, kSettings);
  for (int c = 0; c < 2; ++c)
  {
    // Real input in the buffers and a constant 7 in the outputs: a run that touched even one frame
    // would overwrite a 7.
    std::copy(in[c].begin(), in[c].end(), plug->AudioIn(c).begin());
    std::fill(plug->AudioOut(c).begin(), plug->AudioOut(c).end(), 7.0f);
  }
  plug->Run(0);
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(std::all_of(plug->AudioOut(c).begin(), plug->AudioOut(c).end(),
                            [](float s) { return s == 7.0f; }));
  std::vector<std::vector<float>> out;
  plug->Process(in, out, 1024);
  // The reference has not seen the empty run, so equality shows that the run did not move the
  // filters on.
  EXPECT_EQ(out, RenderThroughAU(in, 48000.0, kSettings));
}

TEST_F(LV2Processing, UnconnectedInputReadsSilence)
{
  // A signal, then the input taken away: the filters ring out on silence, as in the component
  // fed with zeros.
  const int frames = 2048;
  auto signal = Noise(2, frames);
  auto plug = Make(2, 48000.0);
  Apply(*plug, kSettings);
  std::vector<std::vector<float>> first;
  plug->Process(signal, first, 1024);
  plug->Connect("in_l", false);
  plug->Connect("in_r", false);
  plug->Run(1024);
  auto withSilence = signal;
  // 2048 frames of signal plus 1024 zeros make 3072, the same length as the two stretches the
  // plug-in rendered.
  for (auto& plane : withSilence)
    plane.resize(frames + 1024, 0.0f);
  const auto reference = RenderThroughAU(withSilence, 48000.0, kSettings);
  for (int c = 0; c < 2; ++c)
  {
    EXPECT_TRUE(std::equal(first[c].begin(), first[c].end(), reference[c].begin()));
    // AudioOut holds just the last run, starting at index 0, so it is compared with the reference
    // from frame 2048 on.
    EXPECT_TRUE(std::equal(plug->AudioOut(c).begin(), plug->AudioOut(c).begin() + 1024,
                           reference[c].begin() + frames));
  }
}

TEST_F(LV2Processing, UnconnectedOutputIsSkipped)
{
  const auto in = Noise(2, 4096);
  const auto reference = RenderThroughAU(in, 48000.0, kSettings);
  auto plug = Make(2, 48000.0);
  Apply(*plug, kSettings);
  plug->Connect("out_r", false);
  // With out_r unconnected this buffer is no longer the plug-in's to write; the 7s must survive
  // the processing, and only out[0] is compared with the reference.
  std::fill(plug->AudioOut(1).begin(), plug->AudioOut(1).end(), 7.0f);
  std::vector<std::vector<float>> out;
  plug->Process(in, out, 2048);
  EXPECT_EQ(out[0], reference[0]);
  EXPECT_TRUE(std::all_of(plug->AudioOut(1).begin(), plug->AudioOut(1).end(),
                          [](float s) { return s == 7.0f; }));
  // Every port taken away at once is no fault either.
  for (const char* symbol : {"in_l", "in_r", "out_l", "out_r", "GainL", "enabled", "latency"})
    plug->Connect(symbol, false);
  // No expectation follows; the test passes here if the run returns.
  plug->Run(4096);
}

TEST_F(LV2Processing, ControlValuesAreLimitedAsTheComponentLimitsThemAndNaNIsIgnored)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case
  {
    const char* name;
    float first;  // applied for the first half
    float second; // then this
    // What `second` has to sound like: GainL at 100 acts as 16, HCut at 42 as 5, and a NaN as the
    // value in `first`.
    float effectiveSecond;
  };
  const Case cases[] = {
      {"GainL", 6.0f, 100.0f, 16.0f}, {"GainH", 3.0f, -inf, -16.0f}, {"GainM", 2.0f, inf, 16.0f},
      {"GainL", 6.0f, nan, 6.0f},     {"FreqL", 5.0f, nan, 5.0f},    {"FreqL", 0.0f, 3.7f, 3.7f},
      {"LCut", 5.0f, -3.0f, 0.0f},    {"HCut", 0.0f, 42.0f, 5.0f},
  };
  const auto in = Noise(2, 4096);
  const auto inHalves = [&](int half)
  {
    std::vector<std::vector<float>> planes;
    for (const auto& plane : in)
      planes.emplace_back(plane.begin() + half * 2048, plane.begin() + (half + 1) * 2048);
    return planes;
  };
  // Two halves, the control at `first` for the first and at `second` for the second.
  const auto renderInHalves = [&](const Case& c, float second)
  {
    // A new instance per render, so both sides of the comparison start from the same filter state.
    auto plug = Make(2, 48000.0);
    plug->Control(c.name) = c.first;
    std::vector<std::vector<float>> a;
    plug->Process(inHalves(0), a, 2048);
    plug->Control(c.name) = second;
    std::vector<std::vector<float>> b;
    plug->Process(inHalves(1), b, 2048);
    // Both halves are returned, since the filters carry the first value's signal over into the
    // second half.
    return std::pair{a, b};
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.first) + " then " +
                 std::to_string(c.second));
    // For FreqL at 3.7 both renders get the same number, so that case is really tested by the
    // comparison with the component below.
    EXPECT_EQ(renderInHalves(c, c.second), renderInHalves(c, c.effectiveSecond));
    // What a NaN leads to depends on the value before it, and the single-value render below has
    // none.
    if (std::isnan(c.second)) continue;
    // The component, set to the same value, limits it the same way.
    auto plug = Make(2, 48000.0);
    plug->Control(c.name) = c.second;
    std::vector<std::vector<float>> out;
    plug->Process(in, out, 1024);
    EXPECT_EQ(out, RenderThroughAU(in, 48000.0, {{c.name, c.second}}));
  }
}

TEST_F(LV2Processing, HostBypassPassesTheInputThroughAndResumes)
{
  const auto in = Noise(2, 4096);
  auto plug = Make(2, 48000.0);
  Apply(*plug, kSettings);
  // Set before the first run, so there is no processed signal to fade from and the output equals
  // the input from frame 0.
  plug->Control("enabled") = 0.0f;
  std::vector<std::vector<float>> bypassed;
  plug->Process(in, bypassed, 1024);
  EXPECT_EQ(bypassed, in);
  EXPECT_EQ(bypassed, RenderThroughAU(in, 48000.0, kSettings, true));
  // A NaN leaves the bypass as it was.
  plug->Control("enabled") = std::numeric_limits<float>::quiet_NaN();
  plug->Process(in, bypassed, 1024);
  EXPECT_EQ(bypassed, in);
  plug->Control("enabled") = 1.0f;
  std::vector<std::vector<float>> processed;
  plug->Process(in, processed, 1024);
  // Just a difference is asked for: after the switch the output starts with a crossfade, so it
  // would not match a plain component render.
  EXPECT_NE(processed, in);
}

TEST_F(LV2Processing, ReportsNoLatency)
{
  auto plug = Make(1, 44100.0);
  // -1 is a marker: if the plug-in left the port alone, the check below would read -1. The run of
  // no frames shows that latency is reported even without audio.
  plug->Control("latency") = -1.0f;
  plug->Run(0);
  EXPECT_EQ(plug->Control("latency"), 0.0f);
}

TEST_F(LV2Processing, RunsWithoutAnyHostFeature)
{
  // The `false` withholds the host features, among them the URID map, so audio may not depend on
  // them.
  LV2TestInstance plug(mWorld, mWorld.Plugin(kMono), 48000.0, 8192, false);
  ASSERT_TRUE(plug.Valid());
  const auto in = Noise(1, 3000);
  Apply(plug, kSettings);
  std::vector<std::vector<float>> out;
  plug.Process(in, out, 3000);
  EXPECT_EQ(out, RenderThroughAU(in, 48000.0, kSettings));
}

TEST_F(LV2Processing, RefusesRatesItCannotServe)
{
  // NaN needs its own case because comparisons with it are false: a test for rate <= 0 alone would
  // let it through.
  for (const double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN()})
  {
    LV2TestInstance plug(mWorld, mWorld.Plugin(kStereo), rate);
    EXPECT_FALSE(plug.Valid()) << rate;
  }
}
} // namespace
