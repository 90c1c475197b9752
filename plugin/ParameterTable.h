#pragma once

// TOVRIX's parameters, each written once: what a host is told (name, kind, range, default,
// step), what a person reads (a human name, the unit, the labels of the steps), what a step
// selects, and the control and picture that show it in the editor. The constructor, the
// settings' defaults, the step labels, the editor's layout, the artwork and the benchmarks all
// read this table. Header-only and constexpr, so that the plug-in's description, the sound and
// the tools can read it without linking each other.

#include "StepLabels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The parameter indexes, in the order hosts see them.
enum EParams
{
  kGainL = 0,
  kFreqL,
  kGainM,
  kFreqM,
  kGainH,
  kFreqH,
  kLCut,
  kHCut,
  kBypass,
  kHiq,
  kMiq,
  kLiq,
  kNumParams
};

// Index to frequency in Hz, from the highest step down.
inline constexpr std::array<double, 12> kFreqLSteps{500, 400, 330, 270, 220, 180,
                                                    140, 120, 100, 80,  60,  50};
inline constexpr std::array<double, 12> kFreqMSteps{3800, 3000, 2500, 2000, 1600, 1300,
                                                    1000, 900,  700,  600,  450,  380};
inline constexpr std::array<double, 12> kFreqHSteps{18000, 15000, 12000, 10000, 8000, 6500,
                                                    5000,  4000,  3400,  2700,  2200, 1800};
inline constexpr std::array<double, 6> kLowCutSteps{500, 320, 240, 160, 80, 10};
inline constexpr std::array<double, 6> kHighCutSteps{20000, 15000, 12000, 10000, 8000, 5000};

// The width switches: 1 is the wide band, 0 the narrow one.
inline constexpr double kWideQ = 1.4;
inline constexpr double kNarrowQ = 5.0;
inline constexpr std::array<double, 2> kWidthSteps{kNarrowQ, kWideQ};

// How the parameter is declared: InitDouble or InitInt.
enum class ParamKind
{
  kDouble,
  kInt
};

enum class ControlKind
{
  kKnob,
  kSwitch
};

// A film strip of `frames` frames stacked top to bottom, loaded under `bitmapID` from `file`.
struct EditorPicture
{
  int bitmapID;
  const char* file;
  int frames;

  // The file's name without its folder: "FreqL.png".
  constexpr std::string_view fileName() const
  {
    const std::string_view path = file;
    return path.substr(path.rfind('/') + 1);
  }
};

// A parameter's control in the editor: its kind, its strip, and its top-left corner.
struct EditorPlace
{
  ControlKind control;
  EditorPicture picture;
  int x, y;
};

struct ParameterInfo
{
  // The name hosts show and LV2 hosts take as the control's symbol.
  const char* name;
  // The name a person reads ("Low Gain"), for hosts that show their own controls.
  const char* humanName;
  ParamKind kind;
  double defaultValue;
  double minValue;
  double maxValue;
  double step;
  // The unit of the value ("dB"), or of what the steps select ("Hz"); "" for none. It is not
  // the Audio Unit label, which stays empty for every parameter.
  const char* unit;
  // What step k selects (a frequency in Hz, a Q); empty where the value itself is the setting
  // or, for the bypass, where the processing reads the parameter itself.
  std::span<const double> stepValues;
  // The text of what a step selects; null where the steps have no label.
  std::string (*stepText)(double selected);
  EditorPlace editor;

  // The setting the default value stands for.
  constexpr double defaultSetting() const
  {
    return stepValues.empty() ? defaultValue : stepValues[static_cast<std::size_t>(defaultValue)];
  }
};

inline constexpr std::array<ParameterInfo, kNumParams> kParameters{{
    {"GainL",
     "Low Gain",
     ParamKind::kDouble,
     0,
     -16,
     16,
     0.01,
     "dB",
     {},
     nullptr,
     {ControlKind::kKnob, {102, "resources/img/GainL.png", 12}, -1, 387}},
    {"FreqL",
     "Low Frequency",
     ParamKind::kInt,
     0,
     0,
     11,
     1,
     "Hz",
     kFreqLSteps,
     &frequencyText,
     {ControlKind::kKnob, {101, "resources/img/FreqL.png", 12}, 57, 454}},
    {"GainM",
     "Mid Gain",
     ParamKind::kDouble,
     0,
     -16,
     16,
     0.01,
     "dB",
     {},
     nullptr,
     {ControlKind::kKnob, {106, "resources/img/GainM.png", 12}, -1, 233}},
    {"FreqM",
     "Mid Frequency",
     ParamKind::kInt,
     0,
     0,
     11,
     1,
     "Hz",
     kFreqMSteps,
     &frequencyText,
     {ControlKind::kKnob, {105, "resources/img/FreqM.png", 12}, 57, 300}},
    {"GainH",
     "High Gain",
     ParamKind::kDouble,
     0,
     -16,
     16,
     0.01,
     "dB",
     {},
     nullptr,
     {ControlKind::kKnob, {104, "resources/img/GainH.png", 12}, -1, 79}},
    {"FreqH",
     "High Frequency",
     ParamKind::kInt,
     0,
     0,
     11,
     1,
     "Hz",
     kFreqHSteps,
     &frequencyText,
     {ControlKind::kKnob, {109, "resources/img/FreqH.png", 12}, 57, 146}},
    {"LCut",
     "Low Cut",
     ParamKind::kInt,
     5,
     0,
     5,
     1,
     "Hz",
     kLowCutSteps,
     &frequencyText,
     {ControlKind::kKnob, {107, "resources/img/LCut.png", 6}, -1, 524}},
    {"HCut",
     "High Cut",
     ParamKind::kInt,
     0,
     0,
     5,
     1,
     "Hz",
     kHighCutSteps,
     &frequencyText,
     {ControlKind::kKnob, {110, "resources/img/HCut.png", 6}, 57, -6}},
    {"Bypass",
     "Bypass",
     ParamKind::kInt,
     0,
     0,
     1,
     1,
     "",
     {},
     nullptr,
     {ControlKind::kSwitch, {108, "resources/img/by.png", 2}, -2, 14}},
    {"Hiq",
     "High Q",
     ParamKind::kInt,
     1,
     0,
     1,
     1,
     "",
     kWidthSteps,
     &qText,
     {ControlKind::kSwitch, {111, "resources/img/hiq.png", 2}, 77, 90}},
    {"Miq",
     "Mid Q",
     ParamKind::kInt,
     1,
     0,
     1,
     1,
     "",
     kWidthSteps,
     &qText,
     {ControlKind::kSwitch, {112, "resources/img/miq.png", 2}, 77, 244}},
    {"Liq",
     "Low Q",
     ParamKind::kInt,
     1,
     0,
     1,
     1,
     "",
     kWidthSteps,
     &qText,
     {ControlKind::kSwitch, {113, "resources/img/liq.png", 2}, 77, 398}},
}};

// The editor's background, drawn under every control.
inline constexpr EditorPicture kEditorBackground{103, "resources/img/bg.png", 1};

// The order the editor attaches the controls in, which is their drawing order.
inline constexpr std::array<int, kNumParams> kEditorAttachOrder{
    kBypass, kFreqL, kGainL, kFreqM, kGainM, kFreqH, kGainH, kLCut, kHCut, kHiq, kMiq, kLiq};

namespace parameter_table_checks
{
consteval bool attachesEveryControlOnce()
{
  std::array<int, kNumParams> seen{};
  for (const int idx : kEditorAttachOrder)
    if (idx < 0 || idx >= kNumParams || seen[static_cast<std::size_t>(idx)]++) return false;
  return true;
}

consteval bool stepsFitTheirRanges()
{
  for (const ParameterInfo& p : kParameters)
  {
    if (!(p.minValue <= p.defaultValue && p.defaultValue <= p.maxValue)) return false;
    if (!p.stepValues.empty() &&
        (p.minValue != 0 || p.maxValue + 1 != static_cast<double>(p.stepValues.size())))
      return false;
  }
  return true;
}
} // namespace parameter_table_checks
static_assert(parameter_table_checks::attachesEveryControlOnce());
static_assert(parameter_table_checks::stepsFitTheirRanges(),
              "a stepped parameter runs over the indexes of its steps");

// The text of step `step` of a stepped parameter as the editor's scales print it ("18k",
// "Q 1.4"); "" for the other parameters and for steps outside a table.
inline std::string stepLabel(int paramIdx, int step)
{
  if (paramIdx < 0 || paramIdx >= kNumParams) return "";
  const ParameterInfo& p = kParameters[static_cast<std::size_t>(paramIdx)];
  if (!p.stepText || step < 0 || static_cast<std::size_t>(step) >= p.stepValues.size()) return "";
  return p.stepText(p.stepValues[static_cast<std::size_t>(step)]);
}

// Step `step` as a host lists it, with its unit: "500 Hz", "3.8 kHz", "Q 1.4"; "" where
// stepLabel gives "".
inline std::string stepLabelWithUnit(int paramIdx, int step)
{
  std::string label = stepLabel(paramIdx, step);
  const ParameterInfo& p = kParameters[static_cast<std::size_t>(std::max(paramIdx, 0))];
  if (label.empty() || std::string_view(p.unit) != "Hz") return label;
  return frequencyWithUnit(p.stepValues[static_cast<std::size_t>(step)]);
}

// The parameter's name as a person reads it; "" for an index outside the table.
inline const char* humanName(int paramIdx)
{
  return paramIdx >= 0 && paramIdx < kNumParams
             ? kParameters[static_cast<std::size_t>(paramIdx)].humanName
             : "";
}

// The unit of the parameter's own value ("dB"); "" where the value is a step index (its unit
// is that of what the steps select, which their labels carry) or has none.
inline const char* valueUnit(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= kNumParams) return "";
  const ParameterInfo& p = kParameters[static_cast<std::size_t>(paramIdx)];
  return p.stepValues.empty() ? p.unit : "";
}
