/*
 * Times the equalizer engine against a reference implementation, against its own baseline path,
 * under automation and through silence. The benchmarks pass blocks of one shared signal, or zeros,
 * to process() and leave their figures as counters in the benchmark state. main() gives the
 * reporter rows that name benchmarks and counters, so the names used at registration, in the
 * counters and in the rows must agree.
 */
#include "EqualizerEngine.h"
#include "ProcessorModel.h"
#include "RatioReporter.h"
#include "tests/support/EqualizerReference.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kSignalFrames = 48000;

// One second of music-like stereo material, looped block by block.
struct Material
{
  Material() : left(kSignalFrames), right(kSignalFrames)
  {
    // The fixed seed gives every benchmark in a run, and repeated runs of one build, the same
    // noise. The peaks stay below full scale: at most 0.4 + 0.2 + 0.1 = 0.7 on the left and 0.6 on
    // the right.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    for (int n = 0; n < kSignalFrames; ++n)
    {
      const double t = n / kRate;
      left[n] =
          0.4 * std::sin(2 * M_PI * 110 * t) + 0.2 * std::sin(2 * M_PI * 2310 * t) + noise(rng);
      right[n] =
          0.3 * std::sin(2 * M_PI * 173 * t) + 0.2 * std::sin(2 * M_PI * 5110 * t) + noise(rng);
    }
  }
  std::vector<double> left, right;
};

const Material& material()
{
  static const Material m;
  return m;
}

// A setting with every stage doing something, as a mix engineer would leave it.
void useMixSetting(SharedEqualizerSettings& s)
{
  s.mGainL = 6.0;
  s.mFreqL = 220.0;
  s.mGainM = -4.5;
  s.mFreqM = 1600.0;
  s.mQM = 5.0;
  s.mGainH = 3.0;
  s.mFreqH = 10000.0;
  s.mLowCutFreq = 80.0;
  s.mHighCutFreq = 15000.0;
}

// The library divides the frame total by the measured time and then inverts it, which leaves
// seconds per frame. For example, 1000 iterations of 512 frames in 1.024 ms give 2 ns.
void reportFrames(benchmark::State& state, double framesPerIteration)
{
  state.counters["per_frame"] =
      benchmark::Counter(framesPerIteration * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Steady processing of host-sized blocks with the settings left alone.
template <typename Processor> void Steady(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  SharedEqualizerSettings settings;
  useMixSetting(settings);
  // Built once outside the loop, so filter state carries on from block to block as it would in a
  // host.
  Processor processor;
  std::vector<double> outL(block), outR(block);
  double* outputs[2] = {outL.data(), outR.data()};
  int offset = 0;
  for (auto _ : state)
  {
    const double* inputs[2] = {material().left.data() + offset, material().right.data() + offset};
    processor.process(settings, kRate, 0.0, inputs, outputs, block);
    // These two keep the compiler from dropping the output writes, which nothing else reads.
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
    // The modulus keeps a whole block inside the signal: with 512 frames the offset is at most
    // 47487, and 47487 + 512 = 47999. After offset 47104 the next is 47616 % 47488 = 128, so later
    // passes cut the signal at other places.
    offset = (offset + block) % (kSignalFrames - block);
  }
  reportFrames(state, block);
}

// The engine on the baseline path, whatever the processor has, to compare the paths in one run.
struct BaselineEngine : EqualizerEngine
{
  // Steady default-constructs its processor, so the path has to be fixed by a default constructor.
  BaselineEngine() : EqualizerEngine(baselinePath()) {}
};

// A knob turned by the host: one setting changes before every block, so the engine derives its
// coefficients each time.
void EngineAutomated(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  SharedEqualizerSettings settings;
  useMixSetting(settings);
  EqualizerEngine engine;
  std::vector<double> outL(block), outR(block);
  double* outputs[2] = {outL.data(), outR.data()};
  int offset = 0;
  double gain = -16.0;
  for (auto _ : state)
  {
    settings.mGainM = gain;
    // The gain climbs by 0.01 a block and drops back to -16 once it reaches 16, so no two
    // successive blocks share a value. A full sweep takes about 3200 blocks.
    gain = gain < 16.0 ? gain + 0.01 : -16.0;
    const double* inputs[2] = {material().left.data() + offset, material().right.data() + offset};
    engine.process(settings, kRate, 0.0, inputs, outputs, block);
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
    offset = (offset + block) % (kSignalFrames - block);
  }
  reportFrames(state, block);
}

// Signal, then long silence in which every state decays through the subnormal range. Both parts
// run in each iteration and are timed block by block, so the load of a shared machine weighs on
// them alike. Outputs that are subnormal as the host's single-precision samples are counted.
void EngineSignalThenSilence(benchmark::State& state)
{
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 512;
  // Whole blocks only: 48000 / 512 gives 93, which leaves the last 384 frames unread and keeps
  // every block inside the material. The thirty seconds of silence give 2812 blocks.
  constexpr int kSignalBlocks = kSignalFrames / kBlock;
  constexpr int kSilentBlocks = 48000 * 30 / kBlock;
  SharedEqualizerSettings settings;
  useMixSetting(settings);
  // These come after the mix setting, which would otherwise overwrite the gain and both
  // frequencies.
  settings.mGainL = 16.0;
  settings.mFreqL = 50.0;
  settings.mQL = 5.0;
  settings.mLowCutFreq = 10.0;
  const std::vector<double> silence(kBlock, 0.0);
  std::vector<double> outL(kBlock), outR(kBlock);
  double* outputs[2] = {outL.data(), outR.data()};
  Clock::duration signalTime{}, silentTime{};
  long subnormal = 0;
  auto countSubnormal = [&]
  {
    // The cast matters: 1e-40 is an ordinary double but subnormal as a float, while 1e-50 becomes
    // zero and is not counted. A frame counts once even if both channels are subnormal.
    for (int n = 0; n < kBlock; ++n)
      subnormal += std::fpclassify(static_cast<float>(outL[n])) == FP_SUBNORMAL ||
                   std::fpclassify(static_cast<float>(outR[n])) == FP_SUBNORMAL;
  };
  for (auto _ : state)
  {
    // A new engine each time, so every iteration starts from the same state and its silence
    // follows only its own signal.
    EqualizerEngine engine;
    for (int b = 0; b < kSignalBlocks; ++b)
    {
      const double* inputs[2] = {material().left.data() + b * kBlock,
                                 material().right.data() + b * kBlock};
      // The clock is read right around process(), so the subnormal count stays out of both sums.
      const auto start = Clock::now();
      engine.process(settings, kRate, 0.0, inputs, outputs, kBlock);
      signalTime += Clock::now() - start;
      countSubnormal();
    }
    for (int b = 0; b < kSilentBlocks; ++b)
    {
      const double* inputs[2] = {silence.data(), silence.data()};
      const auto start = Clock::now();
      engine.process(settings, kRate, 0.0, inputs, outputs, kBlock);
      silentTime += Clock::now() - start;
      countSubnormal();
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  // Dividing by frames makes parts of unequal length comparable: 47616 signal frames against
  // 1439744 silent ones per iteration.
  const double signalNs = std::chrono::duration<double, std::nano>(signalTime).count() /
                          (iterations * kSignalBlocks * kBlock);
  const double silentNs = std::chrono::duration<double, std::nano>(silentTime).count() /
                          (iterations * kSilentBlocks * kBlock);
  state.counters["signal_ns"] = signalNs;
  state.counters["silence_ns"] = silentNs;
  state.counters["silence_over_signal"] = silentNs / signalNs;
  // A plain total over all iterations, meaningful only against zero.
  state.counters["subnormal_outputs"] = static_cast<double>(subnormal);
}
} // namespace

// Each Arg is appended to the name, so this one reports as "Reference/512", the form the rows in
// main() look up.
BENCHMARK(Steady<EqualizerReference>)->Name("Reference")->Arg(512);
BENCHMARK(Steady<EqualizerEngine>)->Name("Engine")->Arg(64)->Arg(512);
BENCHMARK(Steady<BaselineEngine>)->Name("EngineSse2")->Arg(512);
BENCHMARK(EngineAutomated)->Name("EngineAutomated")->Arg(64)->Arg(512);
BENCHMARK(EngineSignalThenSilence)->Name("EngineSignalThenSilence")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows, so whatever is left is a mistyped option.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("processor", processorModel());
  benchmark::AddCustomContext("engine path", pathName(startupPath()));
  // The fourth field is empty where two benchmarks are divided, and names a counter where one
  // benchmark supplies the figure. HostRenderBesideEngine is registered in HostRenderBench.cpp.
  RatioReporter reporter({
      {"reference / engine, 512 frames", "Reference/512", "Engine/512", "", ">= 30"},
      {"engine sse2 / engine, 512 frames", "EngineSse2/512", "Engine/512", "", "informative"},
      {"engine automated / steady, 512 frames", "EngineAutomated/512", "Engine/512", "",
       "informative"},
      {"host render / engine, 512 frames, alternate blocks", "HostRenderBesideEngine", "",
       "render_over_engine", "<= 1.1"},
      {"silent / signal blocks", "EngineSignalThenSilence", "", "silence_over_signal", "<= 1"},
      {"subnormal output samples", "EngineSignalThenSilence", "", "subnormal_outputs", "0"},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
