/*
 * Makes a repeatable stereo noise signal: one seeded generator feeds a separate pinking filter per
 * channel, and each channel is then scaled to the wanted level on its own.
 */
#include "PinkNoise.h"

#include <array>
#include <cmath>
#include <random>

namespace
{

// Paul Kellet's refined pinking filter: seven first-order sections whose sum is within 0.05 dB
// of -3 dB per octave above 9 Hz (at 44.1 kHz; the curve moves little at 48 kHz).
class PinkingFilter
{
public:
  // Section 6 is a plain one-sample delay: it is summed before being updated, so it adds the
  // previous input's share. Moving its update up would change the response.
  double Next(double white)
  {
    mState[0] = 0.99886 * mState[0] + white * 0.0555179;
    mState[1] = 0.99332 * mState[1] + white * 0.0750759;
    mState[2] = 0.96900 * mState[2] + white * 0.1538520;
    mState[3] = 0.86650 * mState[3] + white * 0.3104856;
    mState[4] = 0.55000 * mState[4] + white * 0.5329522;
    mState[5] = -0.7616 * mState[5] - white * 0.0168980;
    const double pink = mState[0] + mState[1] + mState[2] + mState[3] + mState[4] + mState[5] +
                        mState[6] + white * 0.5362;
    mState[6] = white * 0.115926;
    return pink;
  }

private:
  std::array<double, 7> mState{};
};

void ScaleToRms(std::vector<float>& samples, double rms)
{
  double sum = 0.0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  // A measured RMS of 0.2 and a target of 0.1 give a gain of 0.5.
  const double gain = rms / std::sqrt(sum / static_cast<double>(samples.size()));
  for (float& s : samples)
    s = static_cast<float>(s * gain);
}

} // namespace

StereoSignal PinkNoise(std::size_t frames, double rms, std::uint32_t seed)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  PinkingFilter left;
  PinkingFilter right;
  StereoSignal signal{std::vector<float>(frames), std::vector<float>(frames)};
  for (std::size_t i = 0; i < frames; ++i)
  {
    // The channels draw alternately from one generator, so swapping these lines would change the
    // samples for a given seed.
    signal.left[i] = static_cast<float>(left.Next(white(random)));
    signal.right[i] = static_cast<float>(right.Next(white(random)));
  }
  ScaleToRms(signal.left, rms);
  ScaleToRms(signal.right, rms);
  return signal;
}
