#include "KnobDesigns.h"

#include "ParameterTable.h"

#include <array>
#include <cstdio>
#include <numbers>
#include <span>
#include <string>

namespace artwork
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;

// The pointer sweeps 270 degrees, from lower left (value 0) to lower right (value 1).
float sweep(float value)
{
  // In radians with 0 pointing up: 0 gives -135 degrees, 0.5 gives 0 and 1 gives 135.
  return -0.75f * kPi + 1.5f * kPi * value;
}

// Every gain has the low band's range.
constexpr float kMinDb = static_cast<float>(kParameters[kGainL].minValue);
constexpr float kMaxDb = static_cast<float>(kParameters[kGainL].maxValue);

float angleOfGain(float db)
{
  // 0 dB is 16 / 32 = 0.5 of the range, so it points straight up.
  return sweep((db - kMinDb) / (kMaxDb - kMinDb));
}

std::string decibelText(int db)
{
  if (db == 0) return "0";
  // U+2212 MINUS SIGN: as wide as the plus, as printed scales use it.
  return (db > 0 ? "+" : "\u2212") + std::to_string(db > 0 ? db : -db);
}

// A knob with one step per frame, frame k + 1 showing step k of the parameter.
KnobDesign stepped(Picture picture, float radius, int parameter)
{
  const ParameterInfo& p = kParameters[static_cast<std::size_t>(parameter)];
  const std::span<const double> hz = p.stepValues;
  KnobDesign d{picture, radius, {}, {}, MarkStyle::Dots, {}, std::nullopt, {}};
  const float last = static_cast<float>(hz.size() - 1);
  for (std::size_t k = 0; k < hz.size(); ++k)
  {
    const float angle = sweep(static_cast<float>(k) / last);
    d.angles.push_back(angle);
    d.values.push_back(p.stepText(hz[k]));
    d.marks.push_back({angle, false, {}});
  }
  return d;
}

KnobDesign gain(Picture picture)
{
  KnobDesign d{picture, 15.0f, {}, {}, MarkStyle::Ticks, {}, angleOfGain(0.0f), "dB"};
  for (int frame = 1; frame <= pictureInfo(picture).frames; ++frame)
    d.angles.push_back(angleOfGain(gainOfFrame(frame)));
  for (int db = static_cast<int>(kMinDb); db <= static_cast<int>(kMaxDb); db += 4)
  {
    const bool major = db % 8 == 0;
    d.marks.push_back(
        {angleOfGain(static_cast<float>(db)), major, major ? decibelText(db) : std::string()});
  }
  return d;
}

constexpr float kBandRadius = 15.0f;
constexpr float kCutRadius = 12.0f;

} // namespace

float gainOfFrame(int frame)
{
  // Twelve frames have no middle one, so the two halves step differently: frames 1 to 7 climb from
  // -16 to 0 in six steps (frame 4 is -8), and frames 8 to 12 reach 16 in five steps of 3.2.
  return frame <= 7 ? kMinDb + -kMinDb * static_cast<float>(frame - 1) / 6.0f
                    : kMaxDb * static_cast<float>(frame - 7) / 5.0f;
}

std::vector<KnobDesign> knobDesigns()
{
  return {
      stepped(Picture::FreqL, kBandRadius, kFreqL),
      stepped(Picture::FreqM, kBandRadius, kFreqM),
      stepped(Picture::FreqH, kBandRadius, kFreqH),
      stepped(Picture::LCut, kCutRadius, kLCut),
      stepped(Picture::HCut, kCutRadius, kHCut),
      gain(Picture::GainL),
      gain(Picture::GainM),
      gain(Picture::GainH),
  };
}

} // namespace artwork
