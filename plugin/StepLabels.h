#pragma once

// What the editor's scales and a host's list of choices call the steps of the stepped
// parameters. Header-only, so that the plug-in's description can name stepLabel without
// linking the sound.

#include "EqualizerParams.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>

// A frequency as the editor's scales print it: "50", "500", "1.8k", "18k".
inline std::string frequencyText(double hz)
{
  char text[32];
  if (hz < 1000.0)
    std::snprintf(text, sizeof text, "%.0f", hz);
  else if (std::fmod(hz, 1000.0) == 0.0)
    std::snprintf(text, sizeof text, "%.0fk", hz / 1000.0);
  else
    std::snprintf(text, sizeof text, "%.1fk", hz / 1000.0);
  return text;
}

// The text of step `step` of a stepped parameter: the frequency of a table step, "Q 5" or
// "Q 1.4" for a width switch; "" for the other parameters and for steps outside a table.
inline std::string stepLabel(int paramIdx, int step)
{
  std::span<const double> steps;
  switch (paramIdx)
  {
  case kFreqL:
    steps = kFreqLSteps;
    break;
  case kFreqM:
    steps = kFreqMSteps;
    break;
  case kFreqH:
    steps = kFreqHSteps;
    break;
  case kLCut:
    steps = kLowCutSteps;
    break;
  case kHCut:
    steps = kHighCutSteps;
    break;
  case kHiq:
  case kMiq:
  case kLiq:
  {
    if (step != 0 && step != 1) return "";
    char text[32];
    std::snprintf(text, sizeof text, "Q %g", step == 1 ? kWideQ : kNarrowQ);
    return text;
  }
  default:
    return "";
  }
  if (step < 0 || static_cast<std::size_t>(step) >= steps.size()) return "";
  return frequencyText(steps[static_cast<std::size_t>(step)]);
}
