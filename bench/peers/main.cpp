// The peer benchmark: the same pink noise through TOVRIX (as an Audio Unit and as TOVRIX.lv2)
// and two peer equalizers, in one process and one run, with each plug-in's cost per stereo frame
// and the Audio Unit's speed relative to each.
#include "AuEffect.h"
#include "EngineAlone.h"
#include "EqCurve.h"
#include "EqualizerPath.h"
#include "Lv2Effect.h"
#include "Lv2World.h"
#include "PinkNoise.h"
#include "ProcessingCheck.h"
#include "ProcessorModel.h"
#include "SineGain.h"
#include "Timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double kSampleRate = 48000.0;
constexpr int kSeconds = 60;
// Each effect is opened with this length and no pass exceeds it, as StereoEffect::Process demands.
// The 60 * 48000 = 2880000 frames asked for make exactly 5625 such blocks.
constexpr std::uint32_t kBlockFrames = 512;
// An odd number makes Median pick one measured pass instead of the mean of two.
constexpr int kRounds = 7;
constexpr double kNoiseRms = 0.1;
constexpr std::uint32_t kNoiseSeed = 14;
// Multiples of 4 Hz, so the quarter second SineGainDb sums holds whole cycles: 10 of them at 40
// Hz.
constexpr double kProbeHz[] = {40, 80, 220, 1000, 5000, 15000, 20000};

constexpr const char* kTovrixLv2Uri = "urn:palisadesignals:tovrix:stereo";
constexpr const char* kX42Uri = "http://gareus.org/oss/lv2/fil4#stereo";
constexpr const char* kLspUri = "http://lsp-plug.in/plugins/lv2/para_equalizer_x16_stereo";

// TOVRIX's two builds may cost at most this much more than the engine alone on the same frames.
constexpr double kMaxFormatOverEngine = 1.05;

// The speed TOVRIX must reach relative to a peer: at least ratio when orEqual, else more.
struct SpeedTarget
{
  double ratio;
  bool orEqual;

  // With a ratio of 2 and orEqual, exactly 2.0 meets the target; with a ratio of 1 and no orEqual,
  // exactly 1.0 does not.
  bool MetBy(double measured) const { return orEqual ? measured >= ratio : measured > ratio; }
};

struct Contender
{
  const char* name;
  std::string origin;
  std::unique_ptr<StereoEffect> effect;
  std::optional<SpeedTarget> target; // none for TOVRIX's own builds
};

void PrintGains(std::vector<Contender>& contenders)
{
  std::printf("\nGain in dB, sine in both channels:\n  %-10s", "");
  for (double hz : kProbeHz)
    std::printf("%9.0f Hz", hz);
  std::printf("\n");
  for (Contender& c : contenders)
  {
    std::printf("  %-10s", c.name);
    for (double hz : kProbeHz)
      std::printf("%12.2f", SineGainDb(*c.effect, hz, kSampleRate, kBlockFrames));
    std::printf("\n");
  }
}

// A checked pass of the noise through each plug-in; false when one of them failed it.
bool CheckAll(std::vector<Contender>& contenders, const StereoSignal& noise, const char* when)
{
  bool passed = true;
  std::printf("\nProcessing check, %s:\n", when);
  for (Contender& c : contenders)
  {
    const ProcessingCheck check = CheckedPass(*c.effect, noise, kBlockFrames);
    std::printf("  %-10s %-52s %s\n", c.name, check.Describe().c_str(),
                check.Passed() ? "processes" : "FAILED: does not process");
    passed = passed && check.Passed();
  }
  return passed;
}

// contenders[0] is TOVRIX, the others are measured against it; the engine alone's times follow
// theirs.
void PrintTimes(const std::vector<Contender>& contenders, const PassTimes& times)
{
  const std::vector<double>& engine = times.back();
  std::printf("\nns per stereo frame over %d rounds:\n  %-12s %10s %10s %10s\n", kRounds, "",
              "median", "min", "max");
  const auto row = [](const char* name, const std::vector<double>& t)
  {
    std::printf("  %-12s %10.2f %10.2f %10.2f\n", name, Median(t),
                *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()));
  };
  for (std::size_t i = 0; i < contenders.size(); ++i)
    row(contenders[i].name, times[i]);
  row("engine alone", engine);

  std::printf("\nTOVRIX's speed relative to each (from the medians; the target compares its "
              "median / TOVRIX's):\n");
  const double tovrix = Median(times[0]);
  for (std::size_t i = 1; i < contenders.size(); ++i)
  {
    const double ratio = Median(times[i]) / tovrix;
    // A ratio under 1 reads as how many times slower, never as "0.96x faster".
    std::printf("  TOVRIX vs %-10s %6.2fx %s", contenders[i].name, ratio >= 1 ? ratio : 1 / ratio,
                ratio >= 1 ? "faster" : "slower");
    if (const std::optional<SpeedTarget>& target = contenders[i].target)
      std::printf("   target %s %.1fx: %s", target->orEqual ? ">=" : ">", target->ratio,
                  target->MetBy(ratio) ? "met" : "NOT met");
    std::printf("\n");
  }

  std::printf("\nThe path around the engine (each build's median / the engine alone's):\n");
  for (std::size_t i = 0; i < 2; ++i)
  {
    const double ratio = Median(times[i]) / Median(engine);
    std::printf("  %-10s %6.2f   target <= %.2f: %s\n", contenders[i].name, ratio,
                kMaxFormatOverEngine, ratio <= kMaxFormatOverEngine ? "met" : "NOT met");
  }
}

int Run()
{
  const StereoSignal noise =
      PinkNoise(static_cast<std::size_t>(kSeconds * kSampleRate), kNoiseRms, kNoiseSeed);
  Lv2World world;
  world.LoadBundle(TOVRIX_LV2_BUNDLE_PATH);
  std::vector<Contender> contenders;
  contenders.push_back({"TOVRIX", std::string(TOVRIX_BUNDLE_PATH) + ", fast-dispatch render",
                        std::make_unique<AuEffect>(TOVRIX_BUNDLE_PATH, kSampleRate, kBlockFrames,
                                                   TovrixParameters(kComparableCurve)),
                        std::nullopt});
  contenders.push_back({"TOVRIX.lv2",
                        std::string(kTovrixLv2Uri) + " from " + TOVRIX_LV2_BUNDLE_PATH,
                        std::make_unique<Lv2Effect>(world, kTovrixLv2Uri, kSampleRate, kBlockFrames,
                                                    TovrixLv2Controls(kComparableCurve)),
                        std::nullopt});
  contenders.push_back({"x42", kX42Uri,
                        std::make_unique<Lv2Effect>(world, kX42Uri, kSampleRate, kBlockFrames,
                                                    X42Controls(kComparableCurve)),
                        SpeedTarget{8.0, true}});
  contenders.push_back({"LSP", kLspUri,
                        std::make_unique<Lv2Effect>(world, kLspUri, kSampleRate, kBlockFrames,
                                                    LspControls(kComparableCurve)),
                        SpeedTarget{2.0, true}});

  std::printf("Peer benchmark: %d s of %.0f kHz stereo pink noise (%.0f dBFS RMS) in %u-frame "
              "blocks, %d rounds\n",
              kSeconds, kSampleRate / 1000.0, 20.0 * std::log10(kNoiseRms), kBlockFrames, kRounds);
  // Both TOVRIX builds choose their engine path as this program does: from the processor,
  // unless TOVRIX_ENGINE names another path it has.
  std::printf("processor: %s; TOVRIX engine path: %s\n", processorModel().c_str(),
              pathName(startupPath()));
  for (const Contender& c : contenders)
    std::printf("  %-10s %s\n", c.name, c.origin.c_str());

  PrintGains(contenders);
  // The first checked pass is also each plug-in's warm-up before timing.
  if (!CheckAll(contenders, noise, "warm-up pass")) return 1;
  std::vector<StereoEffect*> effects;
  for (Contender& c : contenders)
    effects.push_back(c.effect.get());
  EngineAlone engine(noise, kSampleRate, kBlockFrames, TovrixParameters(kComparableCurve));
  effects.push_back(&engine);
  const PassTimes times = TimeRounds(effects, noise, kBlockFrames, kRounds);
  if (!CheckAll(contenders, noise, "after timing")) return 1;
  PrintTimes(contenders, times);
  return 0;
}

} // namespace

int main()
{
  // An exception from setup or processing ends as a message on stderr and status 1, the same
  // status as a failed check.
  try
  {
    return Run();
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "peer benchmark: %s\n", e.what());
    return 1;
  }
}
