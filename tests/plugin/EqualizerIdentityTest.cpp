#include "EqualizerEngine.h"
#include "EqualizerParams.h"
#include "PathTiming.h"
#include "StereoBlock.h"
#include "tests/support/EqualizerReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// The shipped engine, on each path this processor has, against the per-frame reference under
// everything a host can do between blocks: automation every few frames, sample-rate changes,
// bypass toggles, odd input. A path the processor lacks is reported as skipped, so the log says
// which paths a run covered.
namespace
{
constexpr std::array kRates{44100.0, 48000.0, 96000.0, 8000.0, 22050.0, 32000.0, 88200.0, 192000.0};
constexpr std::array kBypass{0.0, 0.0, 0.3, 0.7, 0.999, 1.0, 1.0};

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

  // A host may set any plain value in a parameter's range, whole or not, and often sets the
  // ends of the range.
  void changeOne(SharedEqualizerSettings& s)
  {
    constexpr std::array<double, kNumParams> kMax{16, 11, 16, 11, 16, 11, 5, 5, 1, 1, 1, 1};
    const int idx = between(0, kNumParams - 1);
    const double lo = (idx == kGainL || idx == kGainM || idx == kGainH) ? -16.0 : 0.0;
    double value = uniform(lo, kMax[idx]);
    switch (between(0, 5))
    {
    case 0:
      value = lo;
      break;
    case 1:
      value = kMax[idx];
      break;
    case 2:
      value = std::trunc(value);
      break;
    default:
      break;
    }
    applyParameter(s, idx, value);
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

#define SKIP_UNLESS_AVAILABLE(path)                                                                \
  if (!isAvailable(path)) GTEST_SKIP() << "this processor has no " << pathName(path) << " path"

class EngineMatchesReference : public testing::TestWithParam<std::tuple<EqualizerPath, unsigned>>
{
};

TEST_P(EngineMatchesReference, UnderRandomAutomation)
{
  const auto [path, seed] = GetParam();
  SKIP_UNLESS_AVAILABLE(path);
  Automation host(seed);
  SharedEqualizerSettings settings;
  EqualizerEngine engine(path);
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

INSTANTIATE_TEST_SUITE_P(PathsAndSeeds, EngineMatchesReference,
                         testing::Combine(testing::ValuesIn(kEqualizerPaths),
                                          testing::Values(1u, 2u, 3u)),
                         [](const auto& info)
                         {
                           return std::string(pathName(std::get<0>(info.param))) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

class EngineMatchesReferenceOnPath : public testing::TestWithParam<EqualizerPath>
{
};

TEST_P(EngineMatchesReferenceOnPath, OverALongSteadyRunIntoSilence)
{
  SKIP_UNLESS_AVAILABLE(GetParam());
  // Host-sized blocks for a minute of audio at 48 kHz: a loud passage, then silence long enough
  // for every state to decay past the smallest normal double.
  SharedEqualizerSettings settings;
  settings.mGainL = 16.0;
  settings.mFreqL = 50.0;
  settings.mQL = 5.0;
  settings.mGainH = -9.5;
  settings.mLowCutFreq = 10.0;
  EqualizerEngine engine(GetParam());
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
INSTANTIATE_TEST_SUITE_P(Paths, EngineMatchesReferenceOnPath, testing::ValuesIn(kEqualizerPaths),
                         [](const auto& info) { return std::string(pathName(info.param)); });

// Each wider path beside the baseline on the same blocks, every length from 1 to past two
// chunks, in place and not: where one of them splits a block differently from the other
// (chunks, groups of four frames, the filling and draining of its wavefront), the samples still
// agree.
class WiderPath : public testing::TestWithParam<EqualizerPath>
{
};

TEST_P(WiderPath, AgreesWithTheBaselineOnEveryBlockLength)
{
  const EqualizerPath path = GetParam();
  SKIP_UNLESS_AVAILABLE(path);
  if (path == baselinePath()) GTEST_SKIP() << pathName(path) << " is the baseline";
  Automation host(21);
  SharedEqualizerSettings settings;
  settings.mGainM = 9.0;
  settings.mQM = 5.0;
  settings.mHighCutFreq = 8000.0;
  EqualizerEngine baseline(baselinePath());
  EqualizerEngine wider(path);
  long at = 0;
  for (int frames = 1; frames <= 600; ++frames)
  {
    StereoBlock in(frames);
    host.fill(in);
    StereoBlock expected(frames), actual = in;
    baseline.process(settings, 44100.0, 0.0, in.in(), expected.out(), frames);
    wider.process(settings, 44100.0, 0.0, actual.in(), actual.out(), frames);
    expectSameBlock(actual, expected, frames, at);
    if (HasFatalFailure()) return;
    at += frames;
  }
}
INSTANTIATE_TEST_SUITE_P(Paths, WiderPath, testing::ValuesIn(kEqualizerPaths),
                         [](const auto& info) { return std::string(pathName(info.param)); });

// The engine a plug-in makes takes the path the environment names when the processor has it,
// otherwise one the processor has, chosen by timing them. CTest runs this once as it is and once
// with TOVRIX_ENGINE naming the baseline.
TEST(EnginePaths, StartUpPathFollowsTheProcessorAndTheEnvironment)
{
  const char* named = std::getenv("TOVRIX_ENGINE");
  std::string available;
  bool namedIsAvailable = false;
  for (EqualizerPath path : kEqualizerPaths)
    if (isAvailable(path))
    {
      available += std::string(available.empty() ? "" : ", ") + pathName(path);
      namedIsAvailable = namedIsAvailable || (named && std::string(named) == pathName(path));
    }
  EXPECT_TRUE(isAvailable(startupPath()));
  if (namedIsAvailable)
  {
    EXPECT_STREQ(pathName(startupPath()), named);
  }
  EXPECT_EQ(EqualizerEngine().path(), startupPath());
  std::printf("engine paths on this processor: %s; start-up path: %s\n", available.c_str(),
              pathName(startupPath()));
}

// The timing picks among the paths it is given and nothing else; one path needs no timing.
TEST(EnginePaths, TheFastestPathIsOneOfThoseGiven)
{
  std::vector<EqualizerPath> available;
  for (EqualizerPath path : kEqualizerPaths)
    if (isAvailable(path)) available.push_back(path);
  EXPECT_EQ(fastestPath({}), baselinePath());
  for (EqualizerPath path : available)
    EXPECT_EQ(fastestPath(std::span(&path, 1)), path);
  const EqualizerPath chosen = fastestPath(available);
  EXPECT_NE(std::find(available.begin(), available.end(), chosen), available.end());
}

TEST(EnginePaths, AnEngineOnAPathTheProcessorLacksIsRefused)
{
  for (EqualizerPath path : kEqualizerPaths)
    if (isAvailable(path))
      EXPECT_EQ(EqualizerEngine(path).path(), path);
    else
      EXPECT_THROW(EqualizerEngine{path}, std::invalid_argument) << pathName(path);
}
} // namespace
