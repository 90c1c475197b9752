/*
 * Runs a signal through an effect once and compares output with input. CheckedPass accumulates
 * squares block by block and turns them into RMS levels, which Passed judges and Describe prints
 * in decibels.
 */
#include "ProcessingCheck.h"

#include "RunThrough.h"

#include <cmath>
#include <cstdio>

namespace
{

double Db(double ratio)
{
  return 20.0 * std::log10(ratio);
}

} // namespace

bool ProcessingCheck::Passed() const
{
  // With an input RMS of 0.1, the output must lie between 0.01 and 1.0 and the difference exceed
  // 0.001.
  return finite && outputRms > inputRms * 0.1 && outputRms < inputRms * 10.0 &&
         differenceRms > inputRms * 0.01;
}

std::string ProcessingCheck::Describe() const
{
  if (!finite) return "output not finite";
  char text[96];
  std::snprintf(text, sizeof text, "output %+.1f dB, difference %+.1f dB re input",
                Db(outputRms / inputRms), Db(differenceRms / inputRms));
  return text;
}

ProcessingCheck CheckedPass(StereoEffect& effect, const StereoSignal& signal,
                            std::uint32_t blockFrames)
{
  ProcessingCheck check;
  double input = 0.0, output = 0.0, difference = 0.0;
  const float* inputs[] = {signal.left.data(), signal.right.data()};
  RunThrough(
      effect, signal, blockFrames,
      [&](std::size_t offset, std::uint32_t frames, const float* outLeft, const float* outRight)
      {
        const float* outputs[] = {outLeft, outRight};
        for (int channel = 0; channel < 2; ++channel)
          for (std::uint32_t i = 0; i < frames; ++i)
          {
            // The input is indexed over the whole signal, the output from the start of its block.
            const double in = inputs[channel][offset + i];
            const double out = outputs[channel][i];
            // Once false it stays false, whatever later samples hold.
            check.finite = check.finite && std::isfinite(out);
            input += in * in;
            output += out * out;
            difference += (out - in) * (out - in);
          }
      });
  // Both channels share one sum, hence twice the frames.
  const double samples = 2.0 * static_cast<double>(signal.Frames());
  check.inputRms = std::sqrt(input / samples);
  check.outputRms = std::sqrt(output / samples);
  check.differenceRms = std::sqrt(difference / samples);
  return check;
}
