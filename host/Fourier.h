#pragma once

#include <cstddef>
#include <vector>

namespace tovrix::host
{

// The magnitude response of a linear system, from its response to an impulse of known amplitude:
// one FFT (FFTW) of the whole response, read out per bin.
class Spectrum
{
public:
  Spectrum(const std::vector<double>& impulseResponse, double impulseAmplitude, double sampleRate);

  double sampleRate() const { return mSampleRate; }
  std::size_t bins() const { return mMagnitude.size(); }
  double binFrequency(std::size_t bin) const;
  double magnitude(std::size_t bin) const { return mMagnitude[bin]; }
  double magnitudeDb(std::size_t bin) const;
  // The bin whose centre lies nearest the frequency (clamped to the bins there are).
  std::size_t binNear(double frequency) const;

private:
  double mSampleRate;
  std::size_t mLength;
  std::vector<double> mMagnitude;
};

// Frequencies from lo to hi spaced evenly on a log scale, perOctave to an octave, both ends kept.
std::vector<double> logFrequencies(double lo, double hi, int perOctave);

} // namespace tovrix::host
