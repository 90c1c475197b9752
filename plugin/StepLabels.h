#pragma once

// How the steps of the stepped parameters are printed on the editor's scales and in a host's
// list of choices: the texts of what a step selects. The parameter table names one per
// parameter.

#include <cmath>
#include <cstdio>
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

// A frequency with its unit, as a host's list of choices shows it: "50 Hz", "900 Hz", "1.8 kHz",
// "18 kHz".
inline std::string frequencyWithUnit(double hz)
{
  char text[32];
  if (hz < 1000.0)
    std::snprintf(text, sizeof text, "%.0f Hz", hz);
  else
    std::snprintf(text, sizeof text, "%g kHz", hz / 1000.0);
  return text;
}

// A band width: "Q 5", "Q 1.4".
inline std::string qText(double q)
{
  char text[32];
  std::snprintf(text, sizeof text, "Q %g", q);
  return text;
}
