// An audio thread is judged by its slowest block. This times 100 000 blocks of 64 frames one by
// one, with a host changing one parameter every 100 blocks, on every engine path the processor
// has, and reports the median, the 99.9th percentile and the maximum block, and what the timed
// blocks allocated, locked and waited for.
#include "EqualizerEngine.h"
#include "EqualizerParams.h"
#include "LockCounter.h"
#include "ProcessorModel.h"
#include "tests/support/AllocationCounter.h"

#include <sys/resource.h>

#include <algorithm>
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
  long over, allocations, locks, waits;
};

Result run(EqualizerPath path, const Material& material)
{
  using Clock = std::chrono::steady_clock;
  SharedEqualizerSettings settings;
  Host host;
  EqualizerEngine engine(path);
  std::vector<double> outL(kFrames), outR(kFrames);
  double* outputs[2] = {outL.data(), outR.data()};
  std::vector<double> ns(kBlocks);
  std::vector<char> changed(kBlocks);
  const int loop = static_cast<int>(material.left.size()) / kFrames;

  const auto block = [&](int b)
  {
    const std::size_t at = static_cast<std::size_t>(b % loop) * kFrames;
    const double* inputs[2] = {material.left.data() + at, material.right.data() + at};
    const auto start = Clock::now();
    engine.process(settings, kRate, 0.0, inputs, outputs, kFrames);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  };
  for (int b = 0; b < kWarmUpBlocks; ++b)
  {
    if (b % kBlocksPerChange == 0) host.changeOne(settings);
    block(b);
  }

  // Only the blocks are counted and timed: the host's change between them is its own thread's
  // work in a real host.
  const long waitsBefore = voluntaryContextSwitches();
  long allocations = 0, locks = 0;
  for (int b = 0; b < kBlocks; ++b)
  {
    changed[b] = b % kBlocksPerChange == 0;
    if (changed[b]) host.changeOne(settings);
    lock_counter::arm();
    allocations += AllocationsDuring([&] { ns[b] = block(b); });
    locks += lock_counter::disarm();
  }
  const long waits = voluntaryContextSwitches() - waitsBefore;

  std::vector<double> afterChange;
  afterChange.reserve(kBlocks / kBlocksPerChange);
  for (int b = 0; b < kBlocks; ++b)
    if (changed[b]) afterChange.push_back(ns[b]);
  const auto at = [](std::vector<double>& v, double q)
  {
    const auto k = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), k, v.end());
    return *k;
  };
  Result r{};
  r.median = at(ns, 0.5);
  r.p999 = at(ns, 0.999);
  r.max = *std::max_element(ns.begin(), ns.end());
  r.over = std::count_if(ns.begin(), ns.end(),
                         [&](double t) { return t > kTargetP999OverMedian * r.median; });
  r.medianAfterChange = at(afterChange, 0.5);
  r.allocations = allocations;
  r.locks = locks;
  r.waits = waits;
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
  std::printf("%-6s %10s %10s %10s %9s %7s %13s %12s %6s %6s\n", "path", "median ns", "p99.9 ns",
              "max ns", "p99.9/med", "slow", "after change", "allocations", "locks", "waits");
  bool met = true;
  for (EqualizerPath path : {EqualizerPath::kSse2, EqualizerPath::kAvx2})
  {
    if (!isAvailable(path))
    {
      std::printf("%-6s not on this processor\n", pathName(path));
      continue;
    }
    const Result r = run(path, material);
    const double ratio = r.p999 / r.median;
    std::printf("%-6s %10.0f %10.0f %10.0f %9.2f %7ld %13.0f %12ld %6ld %6ld\n", pathName(path),
                r.median, r.p999, r.max, ratio, r.over, r.medianAfterChange, r.allocations, r.locks,
                r.waits);
    met = met && ratio <= kTargetP999OverMedian && r.allocations == 0 && r.locks == 0;
  }
  std::printf("\ntarget: p99.9 at most %.1f x the median, no allocation, no lock: %s\n"
              "(slow: blocks over %.1f x the median, of %d; after change: the median of the "
              "blocks right after a parameter change; waits: the thread's voluntary context "
              "switches over the timed blocks, which a lock that blocks would raise)\n",
              kTargetP999OverMedian, met ? "met" : "NOT met", kTargetP999OverMedian, kBlocks);
  return 0;
}
