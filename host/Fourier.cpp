/*
 * Turns an impulse response into gain per frequency bin and builds log-spaced frequency lists. The
 * constructor runs the transform once and keeps only magnitudes; the lookups convert between bins,
 * hertz and decibels.
 */
#include "Fourier.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fftw3.h>
#include <memory>

namespace tovrix::host
{
namespace
{

struct PlanDestroyer
{
  void operator()(fftw_plan_s* plan) const { fftw_destroy_plan(plan); }
};

} // namespace

Spectrum::Spectrum(const std::vector<double>& impulseResponse, double impulseAmplitude,
                   double sampleRate)
    : mSampleRate(sampleRate), mLength(impulseResponse.size())
{
  std::vector<double> input(impulseResponse);
  // Real input gives a mirrored spectrum, so length / 2 + 1 bins hold it all: 8 samples give 5.
  std::vector<std::complex<double>> output(mLength / 2 + 1);
  // std::complex<double> has the layout of fftw_complex, which FFTW documents as interchangeable.
  std::unique_ptr<fftw_plan_s, PlanDestroyer> plan(
      fftw_plan_dft_r2c_1d(static_cast<int>(mLength), input.data(),
                           reinterpret_cast<fftw_complex*>(output.data()), FFTW_ESTIMATE));
  fftw_execute(plan.get());

  // FFTW does not scale the forward transform, so an impulse passed through unchanged has its own
  // amplitude in each bin and divides to 1.
  mMagnitude.resize(output.size());
  std::transform(output.begin(), output.end(), mMagnitude.begin(),
                 [impulseAmplitude](const std::complex<double>& c)
                 { return std::abs(c) / impulseAmplitude; });
}

double Spectrum::binFrequency(std::size_t bin) const
{
  return static_cast<double>(bin) * mSampleRate / static_cast<double>(mLength);
}

double Spectrum::magnitudeDb(std::size_t bin) const
{
  return 20.0 * std::log10(mMagnitude[bin]);
}

std::size_t Spectrum::binNear(double frequency) const
{
  const double exact = frequency * static_cast<double>(mLength) / mSampleRate;
  const double clamped = std::clamp(std::round(exact), 0.0, static_cast<double>(bins() - 1));
  return static_cast<std::size_t>(clamped);
}

std::vector<double> logFrequencies(double lo, double hi, int perOctave)
{
  std::vector<double> out;
  const double octaves = std::log2(hi / lo);
  // The small allowance stops rounding from adding a point almost on top of hi. From 20 to 80 at 3
  // per octave there are 6 steps plus hi, 7 points.
  const auto steps = static_cast<int>(std::ceil(octaves * perOctave - 1e-9));
  for (int i = 0; i < steps; ++i)
    out.push_back(lo * std::exp2(static_cast<double>(i) / perOctave));
  out.push_back(hi);
  return out;
}

} // namespace tovrix::host
