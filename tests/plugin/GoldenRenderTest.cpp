#include "EqualizerEngine.h"
#include "EqualizerParams.h"
#include "StereoBlock.h"
#include "tests/support/EqualizerReference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

// One fixed render and the hash of its output, held here: every engine path on every processor
// (SSE2 and AVX2 on x86-64, NEON on 64-bit Arm) and the per-frame reference must reproduce it bit
// for bit. The other suites compare the paths of one processor with each other; this one ties
// the processors together. The material comes from integer arithmetic alone, so no C library's
// sin or random distribution can change it from one machine to the next.
namespace
{
// The hash of kScenes' render: FNV-1a over each frame's left and right output, every NaN
// written as one quiet NaN first (the processors' default NaNs differ in their sign bit, and a
// NaN's payload carries no sound).
constexpr std::uint64_t kGoldenHash = 0x3148535a56f24a8aull;

// SplitMix64: the same numbers everywhere.
class Numbers
{
public:
  std::uint64_t next()
  {
    std::uint64_t z = (mState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Uniform in [-1, 1), exactly: 53 random bits times a power of two.
  double unit()
  {
    return static_cast<double>(static_cast<std::int64_t>(next() >> 11) - (std::int64_t{1} << 52)) *
           0x1p-52;
  }

private:
  std::uint64_t mState = 30;
};

enum class Material
{
  kNoise, // both channels, about -6 dBFS
  kPastFullScale,
  kSilence,   // after a signal: the states decay through the subnormal range
  kSubnormal, // inputs below the smallest normal double and float
  kNonFinite, // noise with a NaN or an infinity here and there, in one channel or both
};

struct Scene
{
  double rate;
  int frames;
  Material material;
};

// Several rates (8 kHz limits the upper bands below half the rate), each with its own stretch
// of silence after loud material.
constexpr Scene kScenes[] = {
    {44100.0, 6000, Material::kNoise},        {44100.0, 1500, Material::kPastFullScale},
    {44100.0, 4000, Material::kSilence},      {48000.0, 5000, Material::kNoise},
    {48000.0, 1200, Material::kNonFinite},    {48000.0, 800, Material::kSubnormal},
    {96000.0, 6000, Material::kNoise},        {96000.0, 3000, Material::kSilence},
    {8000.0, 2500, Material::kPastFullScale}, {8000.0, 12000, Material::kSilence},
    {22050.0, 4000, Material::kNoise},        {22050.0, 1200, Material::kNonFinite},
    {192000.0, 3000, Material::kNoise},       {44100.0, 2000, Material::kSubnormal},
};

double sampleOf(Material material, Numbers& numbers)
{
  switch (material)
  {
  case Material::kNoise:
    return 0.5 * numbers.unit();
  case Material::kPastFullScale:
    return 8.0 * numbers.unit();
  case Material::kSilence:
    return 0.0;
  case Material::kSubnormal:
    // Below the smallest normal double, or a float subnormal once narrowed.
    return numbers.below(2) ? numbers.unit() * 0x1p-1030 : numbers.unit() * 0x1p-130;
  case Material::kNonFinite:
    switch (numbers.below(400))
    {
    case 0:
      return std::numeric_limits<double>::quiet_NaN();
    case 1:
      return std::numeric_limits<double>::infinity();
    case 2:
      return -std::numeric_limits<double>::infinity();
    default:
      return 0.5 * numbers.unit();
    }
  }
  return 0.0;
}

// A host's automation before a block: one parameter to a value in its range, whole or not,
// the bypass among them.
void automate(SharedEqualizerSettings& settings, double& bypass, Numbers& numbers)
{
  constexpr int kMax[kNumParams] = {16, 11, 16, 11, 16, 11, 5, 5, 1, 1, 1, 1};
  const int idx = numbers.below(kNumParams);
  const bool gain = idx == kGainL || idx == kGainM || idx == kGainH;
  const double value = gain ? (numbers.below(3201) - 1600) / 100.0
                            : numbers.below(kMax[idx] + 1) + numbers.below(4) * 0.25;
  if (idx == kBypass)
    bypass = value;
  else
    applyParameter(settings, idx, value);
}

// For every NaN the same bits.
std::uint64_t canonicalBits(double x)
{
  if (x != x) return 0x7ff8000000000000ull;
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

void hashInto(std::uint64_t& hash, double x)
{
  const std::uint64_t bits = canonicalBits(x);
  for (int byte = 0; byte < 8; ++byte)
  {
    hash ^= (bits >> (8 * byte)) & 0xff;
    hash *= 0x100000001b3ull;
  }
}

// The render: the scenes in order through one processor, in blocks of 1 to 600 frames (the
// first blocks of each scene 1, 2, 3 and 600 long, then drawn), with the automation before
// every block, every silence after a loud stretch with the bands and cuts set for a fast decay.
template <typename Processor> std::uint64_t renderHash(Processor& processor)
{
  Numbers numbers;
  SharedEqualizerSettings settings;
  double bypass = 0.0;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const Scene& scene : kScenes)
  {
    if (scene.material == Material::kSilence)
    {
      settings.mGainL = 16.0;
      settings.mFreqL = 500.0;
      settings.mLowCutFreq = 500.0;
      bypass = 0.0;
    }
    int blockIndex = 0;
    for (int done = 0; done < scene.frames; ++blockIndex)
    {
      constexpr int kFirstBlocks[] = {1, 2, 3, 600};
      const int wanted = blockIndex < 4 ? kFirstBlocks[blockIndex] : 1 + numbers.below(600);
      const int frames = std::min(wanted, scene.frames - done);
      if (scene.material != Material::kSilence) automate(settings, bypass, numbers);
      StereoBlock in(frames), out(frames);
      for (int n = 0; n < frames; ++n)
      {
        in.left[n] = sampleOf(scene.material, numbers);
        in.right[n] = numbers.below(3) ? sampleOf(scene.material, numbers) : in.left[n];
      }
      processor.process(settings, scene.rate, bypass, in.in(), out.out(), frames);
      for (int n = 0; n < frames; ++n)
      {
        hashInto(hash, out.left[n]);
        hashInto(hash, out.right[n]);
      }
      done += frames;
    }
  }
  return hash;
}

std::string hex(std::uint64_t h)
{
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(h));
  return text;
}

class GoldenRender : public testing::TestWithParam<EqualizerPath>
{
};

TEST_P(GoldenRender, EveryEnginePathGivesTheHeldHash)
{
  if (!isAvailable(GetParam()))
    GTEST_SKIP() << "this processor has no " << pathName(GetParam()) << " path";
  EqualizerEngine engine(GetParam());
  const std::uint64_t hash = renderHash(engine);
  std::printf("golden render on %s: %s\n", pathName(GetParam()), hex(hash).c_str());
  EXPECT_EQ(hex(hash), hex(kGoldenHash));
}
INSTANTIATE_TEST_SUITE_P(Paths, GoldenRender, testing::ValuesIn(kEqualizerPaths),
                         [](const auto& info) { return std::string(pathName(info.param)); });

TEST(GoldenRenderReference, GivesTheHeldHash)
{
  EqualizerReference reference;
  EXPECT_EQ(hex(renderHash(reference)), hex(kGoldenHash));
}
} // namespace
