#pragma once

#include "Biquad.h"
#include "EqualizerSettings.h"

#include <array>

// What every implementation of the equalizer's processing shares: the order of the six stages
// each channel runs, how the settings become section settings, the weight of the saturation term
// (Saturation.h computes it) and the bypass test. One place for this maths keeps the shipped
// engine and its per-frame reference computing the same values.
enum EqualizerStage
{
  kStagePeakL = 0,
  kStagePeakM,
  kStagePeakH,
  kStageLowCut,
  kStageHighCut,
  kStageCompanionH,
  kNumStages
};

struct StageSetting
{
  int type;
  double Fc;
  double Q;
  double peakGain;

  bool operator==(const StageSetting&) const = default;
};

using StageSettings = std::array<StageSetting, kNumStages>;

// Keeps every section below half the sample rate, where the tangent of the coefficient formulas
// has its pole. Only rates below 40.8 kHz reach it; every table value lies below it at 44.1 kHz.
inline constexpr double kMaxFc = 0.49;

// Weight of the saturated dry signal added to the filtered one.
inline constexpr double kSaturationMix = 0.1;

StageSettings deriveStages(const EqualizerSettings& settings, double sampleRate);

// The bypass parameter's value truncated toward zero; only exactly 1 bypasses.
bool isBypassed(double bypassValue);

// A non-finite sample from the host would otherwise keep a section producing NaN for ever.
void clearNonFiniteState(Biquad& section);
