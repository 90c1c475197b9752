/*
 * Makes the test audio for rendering checks and judges what comes back. Inputs are built channel
 * by channel from a seeded generator. The two expect functions walk a rendered signal in channel
 * and frame order and report to the Check. Both stop at the first failure, so one broken buffer
 * gives one message instead of thousands.
 */
#include "Signal.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tovrix::host::validate
{

// Samples are drawn channel after channel from the caller's generator, so the same generator state
// and the same shape give the same noise, and the call moves the generator on for whoever draws
// next.
Signal noise(std::mt19937_64& random, std::size_t channels, std::size_t frames, float amplitude)
{
  std::uniform_real_distribution<float> sample(-amplitude, amplitude);
  Signal signal(channels, std::vector<float>(frames));
  for (auto& channel : signal)
    for (auto& s : channel)
      s = sample(random);
  return signal;
}

// Works on its own copy, so the caller's signal keeps its length.
Signal withSilence(Signal signal, std::size_t frames)
{
  for (auto& channel : signal)
    channel.resize(channel.size() + frames, 0.0F);
  return signal;
}

void expectClean(Check& check, const Signal& output, const std::string& what)
{
  for (std::size_t c = 0; c < output.size(); ++c)
    for (std::size_t i = 0; i < output[c].size(); ++i)
    {
      const float s = output[c][i];
      const int kind = std::fpclassify(s);
      // Zero has its own class apart from normal numbers and has to be let through, as silence
      // consists of it.
      if (kind == FP_NORMAL || kind == FP_ZERO) continue;
      char text[160];
      std::snprintf(text, sizeof(text), "%s: channel %zu, frame %zu is %s (%g)", what.c_str(), c, i,
                    kind == FP_NAN        ? "NaN"
                    : kind == FP_INFINITE ? "infinite"
                                          : "subnormal",
                    static_cast<double>(s));
      check.fail(text);
      return;
    }
}

void expectIdentical(Check& check, const Signal& actual, const Signal& expected,
                     const std::string& what)
{
  if (!check.expect(actual.size() == expected.size(), what + ": " + std::to_string(actual.size()) +
                                                          " channels, expected " +
                                                          std::to_string(expected.size())))
    return;
  for (std::size_t c = 0; c < actual.size(); ++c)
  {
    if (!check.expect(actual[c].size() == expected[c].size(),
                      what + ": channel " + std::to_string(c) + " has " +
                          std::to_string(actual[c].size()) + " frames, expected " +
                          std::to_string(expected[c].size())))
      return;
    // Comparing bytes is stricter than ==: 0.0 and -0.0 differ here, while two NaNs with the same
    // bits match.
    for (std::size_t i = 0; i < actual[c].size(); ++i)
      if (std::memcmp(&actual[c][i], &expected[c][i], sizeof(float)) != 0)
      {
        char text[200];
        // Nine significant digits tell any two different finite floats apart, so the message shows
        // even a difference in the last bit.
        std::snprintf(text, sizeof(text), "%s: channel %zu, frame %zu is %.9g, expected %.9g",
                      what.c_str(), c, i, static_cast<double>(actual[c][i]),
                      static_cast<double>(expected[c][i]));
        check.fail(text);
        return;
      }
  }
}

} // namespace tovrix::host::validate
