/*
 * Synthesizes a two-part stereo signal in memory: independent noise in each channel, then one
 * sweep shared by both. Each part has its own fades, so the level drops to zero where they meet.
 */
#include "TestSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sndfile.h>

namespace tovrix::host
{
namespace
{

constexpr double kNoiseLevel = 0.2;
constexpr double kSweepLevel = 0.4;
constexpr double kSweepFrom = 20.0;
constexpr double kSweepTo = 20000.0;
constexpr double kFadeSeconds = 0.01;

// xorshift64*: a fixed, portable sequence, so the demo writes the same file everywhere.
class Noise
{
public:
  // The seed must not be zero, because shifts and XORs would keep a zero state at zero forever.
  explicit Noise(std::uint64_t seed) : mState(seed) {}
  float next()
  {
    mState ^= mState >> 12;
    mState ^= mState << 25;
    mState ^= mState >> 27;
    const std::uint64_t r = mState * 2685821657736338717ULL;
    // The top 53 bits fit a double exactly. Dividing by 2^53 gives 0 up to but not including 1,
    // which is then stretched to start at -1.
    return static_cast<float>(static_cast<double>(r >> 11) / 9007199254740992.0 * 2.0 - 1.0);
  }

private:
  std::uint64_t mState;
};

// Needs i < length, or the unsigned subtraction wraps. At 48000 Hz the edge is 480 samples, so
// sample 240 of a long part has gain 0.5.
double fade(std::size_t i, std::size_t length, double rate)
{
  const double edge = kFadeSeconds * rate;
  const double fromStart = static_cast<double>(i);
  const double fromEnd = static_cast<double>(length - 1 - i);
  return std::min({1.0, fromStart / edge, fromEnd / edge});
}

} // namespace

Audio makeTestSignal(double sampleRate, double noiseSeconds, double sweepSeconds)
{
  const auto noiseFrames = static_cast<std::size_t>(noiseSeconds * sampleRate);
  const auto sweepFrames = static_cast<std::size_t>(sweepSeconds * sampleRate);
  Audio audio;
  audio.sampleRate = sampleRate;
  audio.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  audio.channels.assign(2, std::vector<float>(noiseFrames + sweepFrames));

  Noise left(0x9E3779B97F4A7C15ULL);
  Noise right(0xD1B54A32D192ED03ULL);
  for (std::size_t i = 0; i < noiseFrames; ++i)
  {
    const double g = kNoiseLevel * fade(i, noiseFrames, sampleRate);
    audio.channels[0][i] = static_cast<float>(g * left.next());
    audio.channels[1][i] = static_cast<float>(g * right.next());
  }

  // Exponential sweep: the phase is the integral of f(t) = f0 * (f1/f0)^(t/T).
  const double k = std::log(kSweepTo / kSweepFrom);
  for (std::size_t i = 0; i < sweepFrames; ++i)
  {
    const double t = static_cast<double>(i) / sampleRate;
    // Here k is ln(1000), about 6.91. Halfway through, the frequency has grown by the square root
    // of 1000, to about 632 Hz.
    const double phase = 2.0 * std::numbers::pi * kSweepFrom * sweepSeconds / k *
                         (std::exp(t / sweepSeconds * k) - 1.0);
    const auto s =
        static_cast<float>(kSweepLevel * fade(i, sweepFrames, sampleRate) * std::sin(phase));
    audio.channels[0][noiseFrames + i] = s;
    audio.channels[1][noiseFrames + i] = s;
  }
  return audio;
}

} // namespace tovrix::host
