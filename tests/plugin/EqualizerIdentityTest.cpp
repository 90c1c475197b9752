#include "EqualizerEngine.h"
#include "EqualizerReference.h"
#include "StereoBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

// The shipped engine against the per-frame reference under everything a host can do between
// blocks: automation every few frames, sample-rate changes, bypass toggles, odd input.
namespace
{
constexpr std::array kFreqL{500.0, 400.0, 330.0, 270.0, 220.0, 180.0,
                            140.0, 120.0, 100.0, 80.0,  60.0,  50.0};
constexpr std::array kFreqM{3800.0, 3000.0, 2500.0, 2000.0, 1600.0, 1300.0,
                            1000.0, 900.0,  700.0,  600.0,  450.0,  380.0};
constexpr std::array kFreqH{18000.0, 15000.0, 12000.0, 10000.0, 8000.0, 6500.0,
                            5000.0,  4000.0,  3400.0,  2700.0,  2200.0, 1800.0};
constexpr std::array kLowCut{500.0, 320.0, 240.0, 160.0, 80.0, 10.0};
constexpr std::array kHighCut{20000.0, 15000.0, 12000.0, 10000.0, 8000.0, 5000.0};
constexpr std::array kRates{44100.0, 48000.0, 96000.0, 8000.0, 22050.0, 32000.0, 88200.0, 192000.0};
constexpr std::array kBypass{0.0, 0.0, 0.3, 0.7, 0.999, 1.0};

class Automation
{
public:
  explicit Automation(unsigned seed) : mRng(seed) {}

  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }
  double uniform(double lo, double hi)
  {
    return std::uniform_real_distribution<double>(lo, hi)(mRng);
  }
  template <typename T, std::size_t N> T pick(const std::array<T, N>& a)
  {
    return a[between(0, N - 1)];
  }

  // Gains anywhere in range, exact extremes and zeros of both signs included.
  double gain()
  {
    switch (between(0, 5))
    {
    case 0:
      return pick(std::array{0.0, -0.0, 16.0, -16.0});
    default:
      return uniform(-16.0, 16.0);
    }
  }

  // Table steps mostly; any frequency now and then, since the engine must not depend on them.
  double frequency(const auto& table)
  {
    return between(0, 7) ? pick(table) : uniform(10.0, 22000.0);
  }

  void changeOne(SharedEqualizerSettings& s)
  {
    switch (between(0, 10))
    {
    case 0:
      s.mGainL = gain();
      break;
    case 1:
      s.mGainM = gain();
      break;
    case 2:
      s.mGainH = gain();
      break;
    case 3:
      s.mFreqL = frequency(kFreqL);
      break;
    case 4:
      s.mFreqM = frequency(kFreqM);
      break;
    case 5:
      s.mFreqH = frequency(kFreqH);
      break;
    case 6:
      s.mLowCutFreq = frequency(kLowCut);
      break;
    case 7:
      s.mHighCutFreq = frequency(kHighCut);
      break;
    case 8:
      s.mQH = pick(std::array{1.4, 5.0});
      break;
    case 9:
      s.mQM = pick(std::array{1.4, 5.0});
      break;
    default:
      s.mQL = pick(std::array{1.4, 5.0});
      break;
    }
  }

  // Music-like material with bursts of silence (so states decay into the subnormal range), loud
  // stretches past full scale, and now and then a sample no converter would send.
  void fill(StereoBlock& block)
  {
    for (std::size_t n = 0; n < block.frames(); ++n, ++mTime)
    {
      if (mTime % 20000 == 0) mSilent = between(0, 3) == 0;
      double l = 0.0, r = 0.0;
      if (!mSilent)
      {
        const double t = static_cast<double>(mTime);
        l = 0.6 * std::sin(t * 0.0131) + 0.3 * std::sin(t * 0.377) + uniform(-0.2, 0.2);
        r = 0.5 * std::sin(t * 0.0071 + 1.0) + uniform(-0.5, 0.5);
        if (mTime % 30000 < 300) l *= 40.0;
      }
      if (between(0, 50000) == 0)
        (between(0, 1) ? l : r) =
            pick(std::array{std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), 1e-310, -0.0});
      block.left[n] = l;
      block.right[n] = r;
    }
  }

private:
  std::mt19937 mRng;
  long mTime = 0;
  bool mSilent = false;
};

void expectSameBlock(const StereoBlock& engine, const StereoBlock& reference, int frames, long at)
{
  for (int n = 0; n < frames; ++n)
  {
    ASSERT_TRUE(sameSample(engine.left[n], reference.left[n]))
        << "left, frame " << at + n << ": " << engine.left[n] << " vs " << reference.left[n];
    ASSERT_TRUE(sameSample(engine.right[n], reference.right[n]))
        << "right, frame " << at + n << ": " << engine.right[n] << " vs " << reference.right[n];
  }
}

class EngineMatchesReference : public testing::TestWithParam<unsigned>
{
};

TEST_P(EngineMatchesReference, UnderRandomAutomation)
{
  Automation host(GetParam());
  SharedEqualizerSettings settings;
  EqualizerEngine engine;
  EqualizerReference reference;
  double rate = 48000.0;
  double bypass = 0.0;
  long at = 0;
  while (at < 400000)
  {
    // Mostly a few frames between changes, sometimes a whole host block.
    const int frames = host.between(0, 9) ? host.between(1, 12) : host.between(-2, 1024);
    const int changes = host.between(0, 3);
    for (int c = 0; c < changes; ++c)
      host.changeOne(settings);
    if (host.between(0, 200) == 0) rate = host.pick(kRates);
    if (host.between(0, 60) == 0) bypass = host.pick(kBypass);

    StereoBlock in(std::max(frames, 1));
    host.fill(in);
    StereoBlock expected(in.frames(), -5.0);
    reference.process(settings, rate, bypass, in.in(), expected.out(), frames);
    // Half the blocks in place, as a host may hand the same buffers in and out.
    StereoBlock actual = in;
    StereoBlock separate(in.frames(), -5.0);
    StereoBlock& target = host.between(0, 1) ? actual : separate;
    const StereoBlock before = target;
    engine.process(settings, rate, bypass, actual.in(), target.out(), frames);
    if (frames < 1)
    {
      EXPECT_EQ(expected.left[0], -5.0);
      expectSameBlock(target, before, 1, at);
    }
    else
    {
      expectSameBlock(target, expected, frames, at);
      at += frames;
    }
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineMatchesReference, testing::Values(1u, 2u, 3u));

TEST(EngineMatchesReference, OverALongSteadyRunIntoSilence)
{
  // Host-sized blocks for a minute of audio at 48 kHz: a loud passage, then silence long enough
  // for every state to decay past the smallest normal double.
  SharedEqualizerSettings settings;
  settings.mGainL = 16.0;
  settings.mFreqL = 50.0;
  settings.mQL = 5.0;
  settings.mGainH = -9.5;
  settings.mLowCutFreq = 10.0;
  EqualizerEngine engine;
  EqualizerReference reference;
  Automation host(11);
  const int block = 512;
  long at = 0;
  for (int b = 0; b < 48000 * 60 / block; ++b)
  {
    StereoBlock in(block);
    if (b < 400) host.fill(in);
    StereoBlock expected(block), actual(block);
    reference.process(settings, 48000.0, 0.0, in.in(), expected.out(), block);
    engine.process(settings, 48000.0, 0.0, in.in(), actual.out(), block);
    expectSameBlock(actual, expected, block, at);
    if (HasFatalFailure()) return;
    at += block;
  }
}
} // namespace
