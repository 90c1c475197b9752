/*
 * Finds the gain by sending one second of sine through RunThrough, summing squares of input and
 * output over the final quarter only, and turning the ratio of the sums into dB.
 */
#include "SineGain.h"

#include "RunThrough.h"

#include <cmath>
#include <numbers>

double SineGainDb(StereoEffect& effect, double hz, double sampleRate, std::uint32_t blockFrames)
{
  const auto frames = static_cast<std::size_t>(sampleRate);
  // At 48000 Hz this is 36000, so the sums take in frames 36000 to 47999.
  const std::size_t settled = frames - frames / 4;
  StereoSignal sine{std::vector<float>(frames), {}};
  for (std::size_t i = 0; i < frames; ++i)
    sine.left[i] = static_cast<float>(
        0.1 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate));
  sine.right = sine.left;

  double input = 0.0, output = 0.0;
  RunThrough(
      effect, sine, blockFrames,
      [&](std::size_t offset, std::uint32_t count, const float* outLeft, const float* outRight)
      {
        for (std::uint32_t i = 0; i < count; ++i)
          if (offset + i >= settled)
          {
            const double in = sine.left[offset + i];
            // Doubled because both channels got this sample, while output adds a square for each
            // channel.
            input += 2.0 * in * in;
            output += static_cast<double>(outLeft[i]) * outLeft[i] +
                      static_cast<double>(outRight[i]) * outRight[i];
          }
      });
  return 10.0 * std::log10(output / input);
}
