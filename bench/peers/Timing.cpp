/*
 * Times whole RunThrough passes on a steady clock and files the cost per frame by effect, one
 * entry per round; Median then reduces one effect's entries to a single figure.
 */
#include "Timing.h"

#include "RunThrough.h"

#include <algorithm>
#include <chrono>

namespace
{

double NanosecondsPerFrame(StereoEffect& effect, const StereoSignal& signal,
                           std::uint32_t blockFrames)
{
  const auto start = std::chrono::steady_clock::now();
  // The empty callback adds no work of its own to the timed span.
  RunThrough(effect, signal, blockFrames,
             [](std::size_t, std::uint32_t, const float*, const float*) {});
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(signal.Frames());
}

} // namespace

PassTimes TimeRounds(std::span<StereoEffect* const> effects, const StereoSignal& signal,
                     std::uint32_t blockFrames, int rounds)
{
  PassTimes times(effects.size());
  for (int round = 0; round < rounds; ++round)
    for (std::size_t i = 0; i < effects.size(); ++i)
      times[i].push_back(NanosecondsPerFrame(*effects[i], signal, blockFrames));
  return times;
}

double Median(std::vector<double> values)
{
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // nth_element left nothing larger than *middle before it, so the maximum there is the lower
  // middle: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
  return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}
