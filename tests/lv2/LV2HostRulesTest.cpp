// TOVRIX.lv2 driven as LV2 hosts drive it, careless ones included: re-activation, the host's
// bypass (`enabled`) and its crossfade, the value rules of the bypass ports, and null pointers
// where a host should have given none.
#include "AUReference.h"
#include "LV2Cases.h"
#include "LV2TestHost.h"

#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
std::vector<std::vector<float>> Sine(int channels, int frames, double hz, double rate,
                                     float amplitude)
{
  std::vector<float> plane(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    plane[static_cast<std::size_t>(i)] =
        amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
  return std::vector<std::vector<float>>(static_cast<std::size_t>(channels), plane);
}

// The largest step between neighbouring samples of [first, last).
float LargestStep(const std::vector<float>& s, int first, int last)
{
  float largest = 0.0f;
  for (int i = std::max(first, 1); i < last; ++i)
    largest = std::max(
        largest, std::fabs(s[static_cast<std::size_t>(i)] - s[static_cast<std::size_t>(i - 1)]));
  return largest;
}

std::vector<std::vector<float>> Slice(const std::vector<std::vector<float>>& planes, int first,
                                      int last)
{
  std::vector<std::vector<float>> out;
  for (const auto& p : planes)
    out.emplace_back(p.begin() + first, p.begin() + last);
  return out;
}

void Append(std::vector<std::vector<float>>& to, const std::vector<std::vector<float>>& more)
{
  to.resize(more.size());
  for (std::size_t c = 0; c < more.size(); ++c)
    to[c].insert(to[c].end(), more[c].begin(), more[c].end());
}

class LV2HostRules : public ::testing::Test
{
protected:
  LV2TestWorld mWorld{TOVRIX_LV2_BUNDLE_PATH};

  std::unique_ptr<LV2TestInstance> Make(int channels, double rate)
  {
    auto plug = std::make_unique<LV2TestInstance>(
        mWorld, mWorld.Plugin(channels == 1 ? kMono : kStereo), rate);
    EXPECT_TRUE(plug->Valid());
    return plug;
  }
};

TEST_F(LV2HostRules, ReactivationForgetsTheEarlierSignal)
{
  const double rate = 48000.0;
  for (const int channels : {1, 2})
  {
    SCOPED_TRACE(std::to_string(channels) + " channel(s)");
    const auto sine = Sine(channels, 4096, 100.0, rate, 0.25f);
    auto fresh = Make(channels, rate);
    Apply(*fresh, kSettings);
    std::vector<std::vector<float>> expected;
    fresh->Process(sine, expected, 512);

    auto plug = Make(channels, rate);
    Apply(*plug, kSettings);
    std::vector<std::vector<float>> loud;
    plug->Process(Noise(channels, static_cast<int>(rate)), loud, 512);
    lilv_instance_deactivate(plug->Instance());
    lilv_instance_activate(plug->Instance());
    std::vector<std::vector<float>> out;
    plug->Process(sine, out, 512);
    EXPECT_EQ(out[0][0], 0.0f);
    EXPECT_EQ(out, expected);
  }
}

TEST_F(LV2HostRules, EnabledAndBypassTakeAnyValueAboveZeroAsOn)
{
  struct Case
  {
    const char* port;
    float value;
    bool dry;
  };
  const Case cases[] = {
      {"enabled", 1.0f, false}, {"enabled", 0.3f, false}, {"enabled", 0.001f, false},
      {"enabled", 0.0f, true},  {"enabled", -1.0f, true}, {"Bypass", 0.0f, false},
      {"Bypass", -0.5f, false}, {"Bypass", 0.001f, true}, {"Bypass", 0.3f, true},
      {"Bypass", 1.0f, true},
  };
  const auto in = Noise(2, 4096);
  const auto processed = RenderThroughAU(in, 48000.0, kSettings);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.port) + " " + std::to_string(c.value));
    auto plug = Make(2, 48000.0);
    Apply(*plug, kSettings);
    plug->Control(c.port) = c.value;
    std::vector<std::vector<float>> out;
    plug->Process(in, out, 1024);
    EXPECT_EQ(out, c.dry ? in : processed);
  }
}

// A switch of `enabled` fades between the processed and the dry signal: from the switch on no
// step between neighbouring samples is larger than in the steady states on either side of it;
// the fade to bypass is a mix of the running engine's output and the input, and once it ends
// the output is the input, bit for bit.
TEST_F(LV2HostRules, SwitchingEnabledFadesWithoutAClick)
{
  struct Signal
  {
    const char* what;
    double hz;
    std::vector<AUSetting> settings;
  };
  const Signal signals[] = {
      {"100 Hz, low band +16 dB", 100.0, {{"GainL", 16.0f}, {"FreqL", 8}}},
      {"1 kHz, middle band +12 dB", 1000.0, {{"GainM", 12.0f}, {"FreqM", 6}}},
      {"440 Hz under the 500 Hz low cut", 440.0, {{"LCut", 0}}},
  };
  struct Switch
  {
    double rate;
    double phase; // of the tone at the switch, in periods
    bool toBypass;
  };
  const Switch switches[] = {{48000.0, 0.25, true},  {48000.0, 0.25, false}, {48000.0, 0.0, true},
                             {44100.0, 0.75, false}, {96000.0, 0.4, true},   {96000.0, 0.6, false}};
  for (const Signal& signal : signals)
  {
    for (const Switch& s : switches)
    {
      SCOPED_TRACE(std::string(signal.what) + " at " + std::to_string(s.rate) + " Hz, phase " +
                   std::to_string(s.phase) + (s.toBypass ? ", to bypass" : ", to processing"));
      const int settle = static_cast<int>(0.3 * s.rate);
      const int after = static_cast<int>(0.2 * s.rate);
      const int steady = static_cast<int>(0.05 * s.rate);
      // The switch falls on the given phase of the tone, after two settling runs (processing
      // then, for a switch on, bypass, so that the engine resumes from a state it left).
      const double period = s.rate / signal.hz;
      const int at = 2 * settle + static_cast<int>(std::lround(s.phase * period));
      const auto in = Sine(2, at + after, signal.hz, s.rate, 0.25f);

      auto plug = Make(2, s.rate);
      Apply(*plug, signal.settings);
      std::vector<std::vector<float>> out;
      plug->Process(Slice(in, 0, settle), out, 512);
      plug->Control("enabled") = s.toBypass ? 1.0f : 0.0f;
      std::vector<std::vector<float>> part;
      plug->Process(Slice(in, settle, at), part, 512);
      Append(out, part);
      plug->Control("enabled") = s.toBypass ? 0.0f : 1.0f;
      plug->Process(Slice(in, at, at + after), part, 512);
      Append(out, part);

      const int end = at + after;
      for (int c = 0; c < 2; ++c)
      {
        const std::vector<float>& o = out[static_cast<std::size_t>(c)];
        const float steadyStep =
            std::max(LargestStep(o, at - steady, at), LargestStep(o, end - steady, end));
        EXPECT_LE(LargestStep(o, at - 1, end), steadyStep);
      }
      if (!s.toBypass)
      {
        EXPECT_NE(out[0][static_cast<std::size_t>(end - 1)],
                  in[0][static_cast<std::size_t>(end - 1)]);
        continue;
      }
      // The engine's output without the switch, for the mix during the fade.
      auto reference = Make(2, s.rate);
      Apply(*reference, signal.settings);
      std::vector<std::vector<float>> wet;
      reference->Process(in, wet, 512);
      for (int c = 0; c < 2; ++c)
      {
        const auto& o = out[static_cast<std::size_t>(c)];
        const auto& x = in[static_cast<std::size_t>(c)];
        const auto& w = wet[static_cast<std::size_t>(c)];
        int dryFrom = end;
        while (dryFrom > at &&
               o[static_cast<std::size_t>(dryFrom - 1)] == x[static_cast<std::size_t>(dryFrom - 1)])
          --dryFrom;
        EXPECT_GT(dryFrom - at, static_cast<int>(0.001 * s.rate)) << "no fade";
        EXPECT_LT(dryFrom - at, static_cast<int>(0.05 * s.rate)) << "the fade does not end";
        for (int i = at; i < dryFrom; ++i)
        {
          const auto k = static_cast<std::size_t>(i);
          EXPECT_GE(o[k], std::min(w[k], x[k]) - 1e-6f) << "frame " << i;
          EXPECT_LE(o[k], std::max(w[k], x[k]) + 1e-6f) << "frame " << i;
        }
      }
    }
  }
}

TEST_F(LV2HostRules, NullPointersFromTheHostCrashNothing)
{
  auto plug = Make(2, 48000.0);
  const LV2_Descriptor* descriptor = lilv_instance_get_descriptor(plug->Instance());
  EXPECT_EQ(descriptor->extension_data(nullptr), nullptr);

  // A feature without a URI among the others: skipped, the later ones still count.
  const LV2_Feature nameless{nullptr, nullptr};
  const LV2_Feature map{LV2_URID__map, mWorld.MapFeature()};
  const LV2_Feature* const features[] = {&nameless, &map, nullptr};
  LV2_Handle handle =
      descriptor->instantiate(descriptor, 48000.0, TOVRIX_LV2_BUNDLE_PATH, features);
  ASSERT_NE(handle, nullptr);
  const auto* state =
      static_cast<const LV2_State_Interface*>(descriptor->extension_data(LV2_STATE__interface));
  ASSERT_NE(state, nullptr);
  const auto store = [](LV2_State_Handle, uint32_t, const void*, size_t, uint32_t, uint32_t)
  { return LV2_STATE_SUCCESS; };
  EXPECT_EQ(state->save(handle, store, nullptr, 0, nullptr), LV2_STATE_SUCCESS);

  EXPECT_NE(state->save(handle, nullptr, nullptr, 0, nullptr), LV2_STATE_SUCCESS);
  EXPECT_NE(state->restore(handle, nullptr, nullptr, 0, nullptr), LV2_STATE_SUCCESS);
  descriptor->cleanup(handle);
}
} // namespace
