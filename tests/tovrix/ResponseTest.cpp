// The response command measured end to end against the closed-form response of the equalizer's
// settings: six biquad sections (three bells, a companion bell at half the high band, a low cut
// and a high cut) plus the tenth of the dry input that the saturation term adds for small signals.

#include "Response.h"
#include "RunTool.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

namespace
{

using Complex = std::complex<double>;

// Indexed by the FreqL setting and, like the four tables below, in Hz with the values falling as
// the index rises: 0 selects 500 Hz, 11 selects 50 Hz.
constexpr double kFreqL[] = {500, 400, 330, 270, 220, 180, 140, 120, 100, 80, 60, 50};
constexpr double kFreqM[] = {3800, 3000, 2500, 2000, 1600, 1300, 1000, 900, 700, 600, 450, 380};
constexpr double kFreqH[] = {18000, 15000, 12000, 10000, 8000, 6500,
                             5000,  4000,  3400,  2700,  2200, 1800};
constexpr double kLowCut[] = {500, 320, 240, 160, 80, 10};
constexpr double kHighCut[] = {20000, 15000, 12000, 10000, 8000, 5000};

// One second-order section, scaled so that the denominator's leading coefficient is 1: a0 to a2
// weigh the input terms, b1 and b2 the feedback terms.
struct Section
{
  double a0, a1, a2, b1, b2;
  Complex at(double w) const
  {
    // w is in radians per sample, so z1 is a one-sample delay on the unit circle and its square a
    // two-sample delay.
    const Complex z1 = std::polar(1.0, -w);
    const Complex z2 = z1 * z1;
    return (a0 + a1 * z1 + a2 * z2) / (1.0 + b1 * z1 + b2 * z2);
  }
};

// fc is a fraction of the sample rate and must stay below 0.5, where the tangent has its pole. The
// tangent cancels the bilinear transform's frequency warping, so the peak lands exactly on fc.
Section peak(double fc, double q, double gainDb)
{
  // The magnitude of the gain is used for boost and cut alike; +12 and -12 dB both give v of about
  // 3.98.
  const double v = std::pow(10.0, std::abs(gainDb) / 20.0);
  const double k = std::tan(std::numbers::pi * fc);
  if (gainDb >= 0)
  {
    const double norm = 1 / (1 + k / q + k * k);
    return {(1 + v / q * k + k * k) * norm, 2 * (k * k - 1) * norm, (1 - v / q * k + k * k) * norm,
            2 * (k * k - 1) * norm, (1 - k / q + k * k) * norm};
  }
  // A cut swaps the numerator and denominator of the boost, so equal and opposite gains cancel
  // exactly. At 0 dB v is 1, both are equal and the section is flat.
  const double norm = 1 / (1 + v / q * k + k * k);
  return {(1 + k / q + k * k) * norm, 2 * (k * k - 1) * norm, (1 - k / q + k * k) * norm,
          2 * (k * k - 1) * norm, (1 - v / q * k + k * k) * norm};
}

// The numerator is a double zero at 0 Hz. At fc the magnitude equals q, so the q of 1.0 used below
// passes the corner at 0 dB.
Section highpass(double fc, double q)
{
  const double k = std::tan(std::numbers::pi * fc);
  const double norm = 1 / (1 + k / q + k * k);
  return {norm, -2 * norm, norm, 2 * (k * k - 1) * norm, (1 - k / q + k * k) * norm};
}

Section lowpass(double fc, double q)
{
  const double k = std::tan(std::numbers::pi * fc);
  const double norm = 1 / (1 + k / q + k * k);
  return {k * k * norm, 2 * k * k * norm, k * k * norm, 2 * (k * k - 1) * norm,
          (1 - k / q + k * k) * norm};
}

// The freq and cut fields are indices into the tables above, not Hz. By default the bells are flat
// and the cuts at their widest, 10 Hz and 20 kHz.
struct Settings
{
  double gainL = 0, gainM = 0, gainH = 0;
  int freqL = 0, freqM = 0, freqH = 0, lowCut = 5, highCut = 0;
  int liq = 1, miq = 1, hiq = 1;
  double rate = 48000;

  std::vector<std::string> args() const
  {
    std::vector<std::string> out;
    const auto set = [&](const char* name, double v)
    {
      std::ostringstream s;
      // The stream's default six significant digits write every value used here exactly, such as
      // -9.5.
      s << name << "=" << v;
      out.insert(out.end(), {"--set", s.str()});
    };
    set("GainL", gainL), set("GainM", gainM), set("GainH", gainH), set("FreqL", freqL);
    set("FreqM", freqM), set("FreqH", freqH), set("LCut", lowCut), set("HCut", highCut);
    set("Liq", liq), set("Miq", miq), set("Hiq", hiq);
    std::ostringstream r;
    r << rate;
    out.insert(out.end(), {"--rate", r.str()});
    return out;
  }

  double expectedDb(double frequency) const
  {
    const auto q = [](int wide) { return wide ? 1.4 : 5.0; };
    // The companion bell takes a third of the high gain: with freqH 4 and gainH 16 it sits at 4000
    // Hz with about 5.3 dB.
    const Section chain[] = {peak(kFreqL[freqL] / rate, q(liq), gainL),
                             peak(kFreqM[freqM] / rate, q(miq), gainM),
                             peak(kFreqH[freqH] / rate, q(hiq), gainH),
                             highpass(kLowCut[lowCut] / rate, 1.0),
                             lowpass(kHighCut[highCut] / rate, 1.0),
                             peak(kFreqH[freqH] * 0.5 / rate, 0.5, gainH / 3)};
    const double w = 2 * std::numbers::pi * frequency / rate;
    Complex h = 1.0;
    for (const auto& s : chain)
      h *= s.at(w);
    const double a = tovrix::host::kImpulseAmplitude;
    // The saturation term is not linear, so its gain depends on the amplitude a; the quotient
    // nears 0.1 as a nears 0.
    const double dry = 0.1 * (1 - std::exp(-a)) / a;
    // The dry part is added to the complex response before the magnitude is taken, because the
    // phase of the chain decides how much it adds. Where h is 1 the sum is about 1.1, or 0.83 dB.
    return 20 * std::log10(std::abs(h + dry));
  }
};

std::vector<std::pair<double, double>> readCsv(const std::string& path)
{
  std::istringstream in(readText(path));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "frequency_hz,magnitude_db");
  std::vector<std::pair<double, double>> rows;
  while (std::getline(in, line))
  {
    const auto comma = line.find(',');
    rows.emplace_back(std::stod(line.substr(0, comma)), std::stod(line.substr(comma + 1)));
  }
  return rows;
}

} // namespace

TEST(Response, MeasuredThroughTheRenderPathMatchesTheClosedFormWithinATenthOfADecibel)
{
  TempDir dir;
  Settings defaults;
  Settings boosts;
  boosts.gainL = 12, boosts.freqL = 8, boosts.gainM = -9.5, boosts.freqM = 6, boosts.miq = 0;
  boosts.gainH = 16, boosts.freqH = 4, boosts.lowCut = 3, boosts.highCut = 2;
  Settings extremes;
  extremes.gainL = -16, extremes.freqL = 11, extremes.liq = 0, extremes.gainM = 16,
  extremes.freqM = 0;
  extremes.gainH = -16, extremes.freqH = 0, extremes.hiq = 0, extremes.lowCut = 0,
  extremes.highCut = 5;
  extremes.rate = 44100;
  // The same settings at twice the default rate show that the corner frequencies stay put in Hz.
  Settings highRate = boosts;
  highRate.rate = 96000;

  for (const Settings& s : {defaults, boosts, extremes, highRate})
  {
    std::vector<std::string> args = {"response", dir.file("r.png"), "--csv", dir.file("r.csv")};
    const auto more = s.args();
    args.insert(args.end(), more.begin(), more.end());
    const ToolResult r = runTool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // A PNG file starts with one non-ASCII byte, so the letters are at offsets 1 to 3.
    EXPECT_EQ(readText(dir.file("r.png")).substr(1, 3), "PNG");

    const auto rows = readCsv(dir.file("r.csv"));
    EXPECT_NEAR(rows.front().first, 10.0, 0.2);
    EXPECT_NEAR(rows.back().first, s.rate / 2, 0.2);
    std::size_t checked = 0;
    double worst = 0;
    for (const auto& [f, db] : rows)
    {
      if (f < 20.0 || f > 20000.0) continue;
      worst = std::max(worst, std::abs(db - s.expectedDb(f)));
      ++checked;
    }
    // Without this count, a run with no rows in the band would leave worst at 0 and pass.
    EXPECT_GT(checked, 200U);
    EXPECT_LT(worst, 0.1) << "at " << s.rate << " Hz: " << args[4] << "...";
  }
}
