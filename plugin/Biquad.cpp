/*
 * Turns a filter type, a frequency relative to the sample rate, Q and a gain in decibels into the
 * five coefficients process() uses. Each setter stores its values and then calls calcBiquad(),
 * which works from the stored settings. Only the constructor also clears the filter state.
 */
#include "Biquad.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kSqrt2 = 1.4142135623730951;
} // namespace

Biquad::Biquad(int type, double Fc, double Q, double peakGain)
    : type(type), Fc(Fc), Q(Q), peakGain(peakGain)
{
  calcBiquad();
  z1 = 0.0;
  z2 = 0.0;
}

// Changing several settings here costs one recomputation and avoids passing through a half-updated
// filter.
void Biquad::setBiquad(int type, double Fc, double Q, double peakGain)
{
  this->type = type;
  this->Q = Q;
  this->Fc = Fc;
  this->peakGain = peakGain;
  calcBiquad();
}

void Biquad::setType(int type)
{
  this->type = type;
  calcBiquad();
}

void Biquad::setQ(double Q)
{
  this->Q = Q;
  calcBiquad();
}

void Biquad::setFc(double Fc)
{
  this->Fc = Fc;
  calcBiquad();
}

void Biquad::setPeakGain(double peakGain)
{
  this->peakGain = peakGain;
  calcBiquad();
}

// Sums are evaluated left to right as written and every product is an explicit operation, so the
// coefficients are the same bits on every machine built without contraction.
void Biquad::calcBiquad()
{
  // The absolute value keeps V at 1 or more: +6 and -6 dB both give about 1.995, and the sign
  // picks the branch later.
  const double V = std::pow(10.0, std::fabs(peakGain) / 20.0);
  // K is about 1 at Fc = 0.25 and grows without bound towards 0.5.
  const double K = std::tan(kPi * Fc);
  const double KK = K * K;
  double norm = 0.0;
  switch (type)
  {
  case kLowpass:
    // Scaling by norm makes the denominator's leading coefficient 1, so it needs no storage. With
    // K = 1 and Q = 1, norm, a0 and b2 are 1/3, a1 is 2/3 and b1 is 0, which passes a constant
    // signal at gain 1.
    norm = 1.0 / (1.0 + K / Q + KK);
    a0 = KK * norm;
    a1 = 2.0 * a0;
    a2 = a0;
    b1 = 2.0 * (KK - 1.0) * norm;
    b2 = (1.0 - K / Q + KK) * norm;
    break;
  case kHighpass:
    norm = 1.0 / (1.0 + K / Q + KK);
    // The three feedforward terms sum to zero, so a constant input is blocked.
    a0 = norm;
    a1 = -2.0 * norm;
    a2 = norm;
    b1 = 2.0 * (KK - 1.0) * norm;
    b2 = (1.0 - K / Q + KK) * norm;
    break;
  case kBandpass:
    norm = 1.0 / (1.0 + K / Q + KK);
    a0 = K / Q * norm;
    a1 = 0.0;
    a2 = -a0;
    b1 = 2.0 * (KK - 1.0) * norm;
    b2 = (1.0 - K / Q + KK) * norm;
    break;
  case kNotch:
    norm = 1.0 / (1.0 + K / Q + KK);
    a0 = (1.0 + KK) * norm;
    a1 = 2.0 * (KK - 1.0) * norm;
    a2 = a0;
    b1 = a1;
    b2 = (1.0 - K / Q + KK) * norm;
    break;
  case kPeak:
    // A cut is the boost with numerator and denominator exchanged; NaN takes the cut row.
    if (peakGain >= 0.0)
    {
      // At 0 dB V is 1, numerator and denominator match, and the signal passes unchanged apart
      // from rounding.
      norm = 1.0 / (1.0 + (1.0 / Q) * K + KK);
      a0 = (1.0 + (V / Q) * K + KK) * norm;
      a1 = 2.0 * (KK - 1.0) * norm;
      a2 = (1.0 - (V / Q) * K + KK) * norm;
      b1 = a1;
      b2 = (1.0 - (1.0 / Q) * K + KK) * norm;
    }
    else
    {
      norm = 1.0 / (1.0 + (V / Q) * K + KK);
      a0 = (1.0 + (1.0 / Q) * K + KK) * norm;
      a1 = 2.0 * (KK - 1.0) * norm;
      a2 = (1.0 - (1.0 / Q) * K + KK) * norm;
      b1 = a1;
      b2 = (1.0 - (V / Q) * K + KK) * norm;
    }
    break;
  case kLowShelf:
    // The shelves ignore Q: their damping is fixed at sqrt(2).
    if (peakGain >= 0.0)
    {
      norm = 1.0 / (1.0 + kSqrt2 * K + KK);
      // V multiplies only the KK term, giving gain V at zero frequency and 1 at half the sample
      // rate.
      a0 = (1.0 + std::sqrt(2.0 * V) * K + V * KK) * norm;
      a1 = 2.0 * (V * KK - 1.0) * norm;
      a2 = (1.0 - std::sqrt(2.0 * V) * K + V * KK) * norm;
      b1 = 2.0 * (KK - 1.0) * norm;
      b2 = (1.0 - kSqrt2 * K + KK) * norm;
    }
    else
    {
      norm = 1.0 / (1.0 + std::sqrt(2.0 * V) * K + V * KK);
      a0 = (1.0 + kSqrt2 * K + KK) * norm;
      a1 = 2.0 * (KK - 1.0) * norm;
      a2 = (1.0 - kSqrt2 * K + KK) * norm;
      b1 = 2.0 * (V * KK - 1.0) * norm;
      b2 = (1.0 - std::sqrt(2.0 * V) * K + V * KK) * norm;
    }
    break;
  case kHighShelf:
    if (peakGain >= 0.0)
    {
      norm = 1.0 / (1.0 + kSqrt2 * K + KK);
      // Here V sits on the constant term instead, so the gain is 1 at zero frequency and V at half
      // the sample rate.
      a0 = (V + std::sqrt(2.0 * V) * K + KK) * norm;
      a1 = 2.0 * (KK - V) * norm;
      a2 = (V - std::sqrt(2.0 * V) * K + KK) * norm;
      b1 = 2.0 * (KK - 1.0) * norm;
      b2 = (1.0 - kSqrt2 * K + KK) * norm;
    }
    else
    {
      // The cut's denominator starts with V rather than 1, so norm has to divide by it too.
      norm = 1.0 / (V + std::sqrt(2.0 * V) * K + KK);
      a0 = (1.0 + kSqrt2 * K + KK) * norm;
      a1 = 2.0 * (KK - 1.0) * norm;
      a2 = (1.0 - kSqrt2 * K + KK) * norm;
      b1 = 2.0 * (KK - V) * norm;
      b2 = (V - std::sqrt(2.0 * V) * K + KK) * norm;
    }
    break;
  default:
    // An unknown type keeps the coefficients it had.
    break;
  }
}
