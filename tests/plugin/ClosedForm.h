#pragma once

#include "Biquad.h"

#include <cmath>
#include <complex>
#include <vector>

// Magnitude responses written from the analog prototypes, independent of Biquad's coefficient
// table: with the bilinear transform and its prewarping, a section's digital response at the
// normalized frequency f equals its prototype's at s = j tan(pi f), the corner at K = tan(pi Fc).
namespace closed_form
{
inline constexpr double kPi = 3.141592653589793;

inline double magnitude(int type, double Fc, double Q, double gainDb, double f)
{
  using C = std::complex<double>;
  const double K = std::tan(kPi * Fc);
  const C s(0.0, std::tan(kPi * f));
  const double V = std::pow(10.0, std::fabs(gainDb) / 20.0);
  const double r2 = std::sqrt(2.0);
  const C poles = s * s + (K / Q) * s + K * K;
  C h;
  switch (type)
  {
  case kLowpass:
    h = K * K / poles;
    break;
  case kHighpass:
    h = s * s / poles;
    break;
  case kBandpass:
    h = (K / Q) * s / poles;
    break;
  case kNotch:
    h = (s * s + K * K) / poles;
    break;
  case kPeak:
    h = (s * s + (V * K / Q) * s + K * K) / poles;
    break;
  case kLowShelf:
    h = (s * s + std::sqrt(2.0 * V) * K * s + V * K * K) / (s * s + r2 * K * s + K * K);
    break;
  case kHighShelf:
    h = (V * s * s + std::sqrt(2.0 * V) * K * s + K * K) / (s * s + r2 * K * s + K * K);
    break;
  }
  const double m = std::abs(h);
  // A cut is the inverse of the boost of the same size.
  const bool gainTyped = type == kPeak || type == kLowShelf || type == kHighShelf;
  return gainTyped && gainDb < 0.0 ? 1.0 / m : m;
}

inline double db(double magnitude)
{
  return 20.0 * std::log10(magnitude);
}

// The response at normalized frequency f of a system whose impulse response is ir.
inline std::complex<double> dtft(const std::vector<double>& ir, double f)
{
  std::complex<double> sum;
  const std::complex<double> step = std::polar(1.0, -2.0 * kPi * f);
  std::complex<double> w = 1.0;
  for (std::size_t n = 0; n < ir.size(); ++n)
  {
    sum += ir[n] * w;
    w *= step;
    if (n % 1024 == 1023) w = std::polar(1.0, -2.0 * kPi * f * static_cast<double>(n + 1));
  }
  return sum;
}
} // namespace closed_form
