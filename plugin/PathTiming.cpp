/*
 * Times one engine per candidate path on the same two channels of noise and returns the path with
 * the shortest run. One index links paths, engines and best times, so their order must stay the
 * same.
 */
#include "PathTiming.h"

#include "EqualizerEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace
{
constexpr int kFrames = 512;
constexpr int kBlocksPerRound = 4;
constexpr int kRounds = 5;
constexpr double kRate = 48000.0;

// Noise at about -10 dBFS from a fixed linear congruential sequence: the same work on every run,
// no subnormal and no silence.
std::vector<double> noise(std::uint32_t seed)
{
  std::vector<double> samples(kFrames);
  for (double& sample : samples)
  {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits give a fraction in [0, 1), shifted and scaled to [-0.3, 0.3): 0 becomes -0.3
    // and 2^23 becomes 0.
    sample = (static_cast<double>(seed >> 8) / (1u << 24) - 0.5) * 0.6;
  }
  return samples;
}
} // namespace

EqualizerPath fastestPath(std::span<const EqualizerPath> paths)
{
  if (paths.empty()) return baselinePath();
  if (paths.size() == 1) return paths.front();

  const SharedEqualizerSettings settings;
  const std::vector<double> left = noise(1), right = noise(2);
  // Separate from the inputs, so every run filters the same noise instead of an earlier run's
  // output.
  std::vector<double> outLeft(kFrames), outRight(kFrames);
  const double* inputs[2] = {left.data(), right.data()};
  double* outputs[2] = {outLeft.data(), outRight.data()};

  std::vector<EqualizerEngine> engines(paths.begin(), paths.end());
  // The first block of each engine derives its coefficients, outside the timing.
  for (EqualizerEngine& engine : engines)
    engine.process(settings, kRate, 0.0, inputs, outputs, kFrames);
  std::vector<std::chrono::steady_clock::duration> best(engines.size(),
                                                        std::chrono::steady_clock::duration::max());
  for (int round = 0; round < kRounds; ++round)
    for (std::size_t p = 0; p < engines.size(); ++p)
    {
      const auto start = std::chrono::steady_clock::now();
      for (int block = 0; block < kBlocksPerRound; ++block)
        engines[p].process(settings, kRate, 0.0, inputs, outputs, kFrames);
      // Interruptions only lengthen a run, so the minimum of the five rounds is the least
      // disturbed.
      best[p] = std::min(best[p], std::chrono::steady_clock::now() - start);
    }
  // On a tie, min_element picks the earlier path.
  return paths[std::min_element(best.begin(), best.end()) - best.begin()];
}
