/*
 * Translates one equalizer curve into control lists for several plug-ins, each in its own units.
 * TOVRIX gets step indexes for its frequencies while the others get hertz, so compile-time checks
 * tie the two forms of each frequency together. The LV2 list for TOVRIX is derived from its Audio
 * Unit list, and the LSP list is built filter by filter through a shared helper.
 */
#include "EqCurve.h"

#include "ParameterTable.h"

#include <cmath>
#include <string>

namespace
{

float F(double value)
{
  return static_cast<float>(value);
}

// Turns decibels into an amplitude factor: 0 dB gives 1, +6 dB about 1.995 and -6 dB about 0.501.
float Linear(double db)
{
  return F(std::pow(10.0, db / 20.0));
}

// x42's bandwidth control is not the octaves of the audio EQ cookbook: measured with
// SineGainDb, 0.32 gives its bell the gain a cookbook peak of Q 1.4 has half an octave and an
// octave from the centre (within 0.02 dB).
constexpr float kX42BandwidthOfQ14 = 0.32f;
// The 0.32 above is not computed from bandQ, so a changed Q has to stop the build until a matching
// bandwidth is found.
static_assert(kComparableCurve.bandQ == kWideQ,
              "TOVRIX's wide width switch and the x42 bandwidth above both stand for Q 1.4");
static_assert(kComparableCurve.cutQ == 1.0, "TOVRIX's cuts have Q 1");

// For the low band this asks whether entry 4 of kFreqL's stepValues is exactly 220.
constexpr bool selects(int parameter, const SteppedFrequency& f)
{
  return kParameters[parameter].stepValues[static_cast<std::size_t>(f.tovrixStep)] == f.hz;
}
static_assert(selects(kFreqL, kComparableCurve.bands[0].frequency) &&
                  selects(kFreqM, kComparableCurve.bands[1].frequency) &&
                  selects(kFreqH, kComparableCurve.bands[2].frequency) &&
                  selects(kLCut, kComparableCurve.highPass) &&
                  selects(kHCut, kComparableCurve.lowPass),
              "each frequency of the curve is the step of TOVRIX's that it names");

// LSP's filter types, modes and slopes as its scale points name them.
constexpr float kLspHiPass = 2.0f, kLspBell = 1.0f, kLspLoPass = 4.0f;
constexpr float kLspRlcBilinear = 0.0f, kLspSlopeX1 = 0.0f, kLspIir = 0.0f;

// The index becomes the suffix of each symbol, so index 0 fills ft_0 to g_0. Gain arrives in
// decibels and leaves as a factor; the cuts pass 0 dB, which becomes 1.
void AddLspFilter(std::vector<Lv2Control>& controls, int index, float type, double hz, double q,
                  double gainDb)
{
  const std::string n = std::to_string(index);
  controls.insert(controls.end(), {{"ft_" + n, type},
                                   {"fm_" + n, kLspRlcBilinear},
                                   {"s_" + n, kLspSlopeX1},
                                   {"f_" + n, F(hz)},
                                   {"q_" + n, F(q)},
                                   {"g_" + n, Linear(gainDb)}});
}

} // namespace

// Frequencies go out as step indexes: the 1000 Hz mid band becomes kFreqM with the value 6.
std::vector<AuParameter> TovrixParameters(const EqCurve& curve)
{
  constexpr AudioUnitParameterValue kWide = 1.0f, kOff = 0.0f;
  const auto step = [](const SteppedFrequency& f) { return F(f.tovrixStep); };
  const auto& [low, mid, high] = curve.bands;
  return {{kGainL, F(low.gainDb)},
          {kFreqL, step(low.frequency)},
          {kGainM, F(mid.gainDb)},
          {kFreqM, step(mid.frequency)},
          {kGainH, F(high.gainDb)},
          {kFreqH, step(high.frequency)},
          {kLCut, step(curve.highPass)},
          {kHCut, step(curve.lowPass)},
          {kBypass, kOff},
          {kHiq, kWide},
          {kMiq, kWide},
          {kLiq, kWide}};
}

// The id doubles as the index into kParameters, so the table's order must match the parameter ids.
std::vector<Lv2Control> TovrixLv2Controls(const EqCurve& curve)
{
  std::vector<Lv2Control> controls;
  for (const AuParameter& parameter : TovrixParameters(curve))
    controls.push_back({kParameters[parameter.id].name, parameter.value});
  return controls;
}

std::vector<Lv2Control> X42Controls(const EqCurve& curve)
{
  std::vector<Lv2Control> controls{{"enable", 1.0f},
                                   {"gain", 0.0f},
                                   {"HighPass", 1.0f},
                                   {"HPfreq", F(curve.highPass.hz)},
                                   {"HPQ", F(curve.cutQ)},
                                   {"LowPass", 1.0f},
                                   {"LPfreq", F(curve.lowPass.hz)},
                                   {"LPQ", F(curve.cutQ)},
                                   {"LSsec", 0.0f},
                                   {"sec4", 0.0f},
                                   {"HSsec", 0.0f}};
  // Band 0 fills the controls ending in 1 and band 2 those ending in 3. Gains stay in decibels
  // here, unlike LSP's.
  for (int band = 0; band < 3; ++band)
  {
    const std::string n = std::to_string(band + 1);
    controls.insert(controls.end(), {{"sec" + n, 1.0f},
                                     {"freq" + n, F(curve.bands[band].frequency.hz)},
                                     {"q" + n, kX42BandwidthOfQ14},
                                     {"gain" + n, F(curve.bands[band].gainDb)}});
  }
  return controls;
}

std::vector<Lv2Control> LspControls(const EqCurve& curve)
{
  std::vector<Lv2Control> controls{
      {"enabled", 1.0f}, {"mode", kLspIir}, {"fft", 0.0f}, {"g_in", 1.0f}, {"g_out", 1.0f}};
  AddLspFilter(controls, 0, kLspHiPass, curve.highPass.hz, curve.cutQ, 0.0);
  // The bells take indexes 1 to 3, between the high-pass at 0 and the low-pass at 4; a repeated
  // index would name the same controls twice.
  for (int band = 0; band < 3; ++band)
    AddLspFilter(controls, band + 1, kLspBell, curve.bands[band].frequency.hz, curve.bandQ,
                 curve.bands[band].gainDb);
  AddLspFilter(controls, 4, kLspLoPass, curve.lowPass.hz, curve.cutQ, 0.0);
  return controls;
}
