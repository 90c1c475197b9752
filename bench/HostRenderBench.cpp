#include "EqualizerEngine.h"
#include "EqualizerParams.h"
#include "tests/support/TovrixHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

// The whole host path: TOVRIX.component opened through the stand-in and rendered through the
// fast-dispatch render function, 512 frames of stereo at 48 kHz, against the engine alone.
namespace
{
constexpr int kFrames = 512;
constexpr double kRate = 48000.0;

// Parameter values of a setting with every stage at work: 220 Hz +6 dB, 1600 Hz -4.5 dB narrow,
// 10 kHz +3 dB, low cut 80 Hz, high cut 15 kHz.
struct ParamValue
{
  int idx;
  float value;
};
constexpr ParamValue kMixSetting[] = {{kGainL, 6.0f}, {kFreqL, 4.0f}, {kGainM, -4.5f},
                                      {kFreqM, 4.0f}, {kMiq, 0.0f},   {kGainH, 3.0f},
                                      {kFreqH, 3.0f}, {kLCut, 4.0f},  {kHCut, 1.0f}};

struct Signal
{
  Signal() : left(kFrames * 64), right(kFrames * 64)
  {
    for (std::size_t n = 0; n < left.size(); ++n)
    {
      left[n] = static_cast<float>(0.4 * std::sin(n * 0.0144) + 0.2 * std::sin(n * 0.302));
      right[n] = static_cast<float>(0.3 * std::sin(n * 0.0227) + 0.2 * std::sin(n * 0.669));
    }
  }
  std::vector<float> left, right;
};

// Host and engine side by side, each with the mix setting.
struct Rig
{
  Rig()
      : host(TOVRIX_BUNDLE_PATH, 2, kRate), wideL(kFrames), wideR(kFrames), outL(kFrames),
        outR(kFrames), hostL(kFrames), hostR(kFrames)
  {
    for (const ParamValue& p : kMixSetting)
    {
      host.setParameter(p.idx, p.value, true);
      applyParameter(settings, p.idx, p.value);
    }
  }

  void renderHost(int block)
  {
    const float* in[2] = {signal.left.data() + block * kFrames,
                          signal.right.data() + block * kFrames};
    float* out[2] = {hostL.data(), hostR.data()};
    host.render(in, out, kFrames, true);
  }

  // The engine alone on double buffers, as the plug-in base hands them over.
  void runEngine(int block)
  {
    for (int n = 0; n < kFrames; ++n)
    {
      wideL[n] = signal.left[block * kFrames + n];
      wideR[n] = signal.right[block * kFrames + n];
    }
    const double* in[2] = {wideL.data(), wideR.data()};
    double* out[2] = {outL.data(), outR.data()};
    engine.process(settings, kRate, 0.0, in, out, kFrames);
  }

  Signal signal;
  TovrixHost host;
  SharedEqualizerSettings settings;
  EqualizerEngine engine;
  std::vector<double> wideL, wideR, outL, outR;
  std::vector<float> hostL, hostR;
};

void HostRender(benchmark::State& state)
{
  Rig rig;
  int block = 0;
  for (auto _ : state)
  {
    rig.renderHost(block);
    benchmark::DoNotOptimize(rig.hostL.data());
    block = (block + 1) % 64;
  }
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Host render and engine alone in alternate blocks, so the load of a shared machine weighs on
// both alike; the figure to read is render_over_engine.
void HostRenderBesideEngine(benchmark::State& state)
{
  using Clock = std::chrono::steady_clock;
  Rig rig;
  Clock::duration hostTime{}, engineTime{};
  int block = 0;
  for (auto _ : state)
  {
    auto start = Clock::now();
    rig.renderHost(block);
    hostTime += Clock::now() - start;
    start = Clock::now();
    rig.runEngine(block);
    engineTime += Clock::now() - start;
    benchmark::DoNotOptimize(rig.hostL.data());
    benchmark::DoNotOptimize(rig.outL.data());
    block = (block + 1) % 64;
  }
  const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
  const double hostNs = std::chrono::duration<double, std::nano>(hostTime).count() / frames;
  const double engineNs = std::chrono::duration<double, std::nano>(engineTime).count() / frames;
  state.counters["render_ns"] = hostNs;
  state.counters["engine_ns"] = engineNs;
  state.counters["render_over_engine"] = hostNs / engineNs;
}
} // namespace

BENCHMARK(HostRender)->Name("HostRender")->Arg(kFrames);
BENCHMARK(HostRenderBesideEngine)->Name("HostRenderBesideEngine");
