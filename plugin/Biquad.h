#pragma once

// One second-order IIR section for one channel, in transposed direct form II. Frequencies arrive
// already divided by the sample rate; the section knows nothing of rates, parameters or threads.
enum BiquadType
{
  kLowpass = 0,
  kHighpass,
  kBandpass,
  kNotch,
  kPeak,
  kLowShelf,
  kHighShelf
};

class Biquad
{
public:
  // Default coefficients make an exact pass-through until the first setter runs.
  Biquad() = default;
  Biquad(int type, double Fc, double Q, double peakGain);

  // Setters recompute the coefficients but keep z1/z2, so settings can change at every sample
  // without a click from a state reset.
  void setBiquad(int type, double Fc, double Q, double peakGain);
  void setType(int type);
  void setQ(double Q);
  void setFc(double Fc);
  void setPeakGain(double peakGain);
  void calcBiquad();

  // The section rounds its output to single precision; a chain of sections therefore rounds the
  // signal between stages while coefficients and state stay in double precision.
  float process(float in)
  {
    const double x = in;
    const double out = x * a0 + z1;
    z1 = x * a1 + z2 - b1 * out;
    z2 = x * a2 - b2 * out;
    return static_cast<float>(out);
  }

  int type = kLowpass;
  double a0 = 1.0;
  double a1 = 0.0;
  double a2 = 0.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double Fc = 0.5;
  double Q = 0.707;
  double peakGain = 0.0;
  double z1 = 0.0;
  double z2 = 0.0;
};
