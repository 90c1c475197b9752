// An audio thread is judged by its slowest block. This times 100 000 blocks of 64 frames one by
// one, with a host changing one parameter every 100 blocks, on every engine path the processor
// has, and reports the median, the 99.9th percentile and the maximum block, and what the timed
// blocks allocated, locked and waited for.
#include "CpuInterrupts.h"
#include "EqualizerEngine.h"
#include "EqualizerParams.h"
#include "LockCounter.h"
#include "ProcessorModel.h"
#include "tests/support/AllocationCounter.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kBlocks = 100000;
constexpr int kFrames = 64;
constexpr int kBlocksPerChange = 100;
constexpr int kWarmUpBlocks = 2000;
constexpr double kRate = 48000.0;
constexpr double kTargetP999OverMedian = 1.5;

// A quarter of a second of stereo material, looped: a host hands over buffers that are already
// in the cache.
struct Material
{
  Material() : left(kRate / 4), right(kRate / 4)
  {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    for (std::size_t n = 0; n < left.size(); ++n)
    {
      left[n] = 0.4 * std::sin(n * 0.0144) + 0.2 * std::sin(n * 0.302) + noise(rng);
      right[n] = 0.3 * std::sin(n * 0.0227) + 0.2 * std::sin(n * 0.669) + noise(rng);
    }
  }
  std::vector<double> left, right;
};

// A host turning the knobs: one parameter at a time to a value of its range.
class Host
{
public:
  void changeOne(SharedEqualizerSettings& s)
  {
    const int idx = std::uniform_int_distribution<int>(0, kNumParams - 1)(mRng);
    double value = 0.0;
    if (idx == kGainL || idx == kGainM || idx == kGainH)
      value = std::uniform_real_distribution<double>(-16.0, 16.0)(mRng);
    else if (idx == kFreqL || idx == kFreqM || idx == kFreqH)
      value = std::uniform_int_distribution<int>(0, 11)(mRng);
    else if (idx == kLCut || idx == kHCut)
      value = std::uniform_int_distribution<int>(0, 5)(mRng);
    else if (idx != kBypass)
      value = std::uniform_int_distribution<int>(0, 1)(mRng);
    applyParameter(s, idx, value);
  }

private:
  std::mt19937 mRng{8};
};

long voluntaryContextSwitches()
{
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

struct Result
{
  double median, p999, max, medianAfterChange;
  long over, allocations, locks;
};

// One engine's blocks: the engine, its output and the time of each block.
struct Timeline
{
  explicit Timeline(EqualizerPath path) : path(path), engine(path), outL(kFrames), outR(kFrames)
  {
    ns.reserve(kBlocks);
  }

  double block(const SharedEqualizerSettings& settings, const double* const* inputs)
  {
    using Clock = std::chrono::steady_clock;
    double* outputs[2] = {outL.data(), outR.data()};
    const auto start = Clock::now();
    engine.process(settings, kRate, 0.0, inputs, outputs, kFrames);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }

  EqualizerPath path;
  EqualizerEngine engine;
  std::vector<double> outL, outR, ns;
  long allocations = 0;
  long locks = 0;
};

double quantile(std::vector<double> v, double q)
{
  const auto k = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), k, v.end());
  return *k;
}

Result summary(const Timeline& t)
{
  std::vector<double> afterChange;
  for (int b = 0; b < kBlocks; b += kBlocksPerChange)
    afterChange.push_back(t.ns[b]);
  Result r{};
  r.median = quantile(t.ns, 0.5);
  r.p999 = quantile(t.ns, 0.999);
  r.max = *std::max_element(t.ns.begin(), t.ns.end());
  r.over = std::count_if(t.ns.begin(), t.ns.end(),
                         [&](double ns) { return ns > kTargetP999OverMedian * r.median; });
  r.medianAfterChange = quantile(afterChange, 0.5);
  r.allocations = t.allocations;
  r.locks = t.locks;
  return r;
}
} // namespace

int main()
{
  const Material material;
  std::printf("Worst-case blocks: %d blocks of %d frames at %.0f kHz, one parameter changed every "
              "%d blocks, each block timed alone\nprocessor: %s; start-up path: %s\n\n",
              kBlocks, kFrames, kRate / 1000.0, kBlocksPerChange, processorModel().c_str(),
              pathName(startupPath()));
  // The paths take turns block by block, so the load of a shared machine weighs on them alike.
  std::vector<Timeline> timelines;
  timelines.reserve(std::size(kEqualizerPaths));
  for (EqualizerPath path : kEqualizerPaths)
    if (isAvailable(path))
      timelines.emplace_back(path);
    else
      std::printf("%s: not on this processor\n", pathName(path));

  SharedEqualizerSettings settings;
  Host host;
  const int loop = static_cast<int>(material.left.size()) / kFrames;
  const auto inputsOf = [&](int b)
  {
    const std::size_t at = static_cast<std::size_t>(b % loop) * kFrames;
    return std::array<const double*, 2>{material.left.data() + at, material.right.data() + at};
  };
  for (int b = 0; b < kWarmUpBlocks; ++b)
  {
    if (b % kBlocksPerChange == 0) host.changeOne(settings);
    for (Timeline& t : timelines)
      t.block(settings, inputsOf(b).data());
  }

  // Only the blocks are counted and timed: the host's change between them is its own thread's
  // work in a real host.
  const int cpu = pinToCurrentCpu();
  const long interruptsBefore = interruptsOn(cpu);
  const long waitsBefore = voluntaryContextSwitches();
  for (int b = 0; b < kBlocks; ++b)
  {
    if (b % kBlocksPerChange == 0) host.changeOne(settings);
    const auto inputs = inputsOf(b);
    for (Timeline& t : timelines)
    {
      double ns = 0.0;
      lock_counter::arm();
      t.allocations += AllocationsDuring([&] { ns = t.block(settings, inputs.data()); });
      t.locks += lock_counter::disarm();
      t.ns.push_back(ns);
    }
  }
  const long waits = voluntaryContextSwitches() - waitsBefore;
  const long interrupts = interruptsOn(cpu) - interruptsBefore;

  std::printf("%-6s %10s %10s %10s %9s %7s %13s %12s %6s\n", "path", "median ns", "p99.9 ns",
              "max ns", "p99.9/med", "slow", "after change", "allocations", "locks");
  bool met = true;
  for (const Timeline& t : timelines)
  {
    const Result r = summary(t);
    const double ratio = r.p999 / r.median;
    std::printf("%-6s %10.0f %10.0f %10.0f %9.2f %7ld %13.0f %12ld %6ld\n", pathName(t.path),
                r.median, r.p999, r.max, ratio, r.over, r.medianAfterChange, r.allocations,
                r.locks);
    met = met && ratio <= kTargetP999OverMedian && r.allocations == 0 && r.locks == 0;
  }
  std::printf("over the timed blocks: %ld voluntary context switches (a lock that blocks would "
              "raise them), %ld interrupts on processor %d, where the loop ran\n",
              waits, cpu < 0 ? -1L : interrupts, cpu);
  std::printf("\ntarget: p99.9 at most %.1f x the median, no allocation, no lock: %s\n"
              "(slow: blocks over %.1f x the median, of %d; after change: the median of the "
              "blocks right after a parameter change)\n",
              kTargetP999OverMedian, met ? "met" : "NOT met", kTargetP999OverMedian, kBlocks);
  return 0;
}
