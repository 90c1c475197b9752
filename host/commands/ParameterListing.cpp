/*
 * Formats parameter values for people to read. printParameters takes each parameter's current
 * value once and passes it both to the value column and to shownAs, so the two columns of a row
 * describe the same reading.
 */
#include "ParameterListing.h"

#include "StepLabel.h"

#include <cstdio>

namespace tovrix::host::cli
{

namespace
{

std::string unitName(const ParameterInfo& p)
{
  switch (p.unit)
  {
  case kAudioUnitParameterUnit_Indexed:
    return "indexed";
  case kAudioUnitParameterUnit_Boolean:
    return "on/off";
  case kAudioUnitParameterUnit_Decibels:
    return "dB";
  case kAudioUnitParameterUnit_Hertz:
    return "Hz";
  // A custom unit brings its own name with the parameter; the units not listed here fall through
  // to "generic".
  case kAudioUnitParameterUnit_CustomUnit:
    return p.unitName;
  default:
    return "generic";
  }
}

} // namespace

// The unit's display text, with what the step selects beside it where this host knows it.
std::string shownAs(const UnitInstance& instance, const Parameters& params, const ParameterInfo& p,
                    float value)
{
  // An empty label means there is no step name to add, and then the brackets are left out as well.
  const std::string label = stepLabel(instance.description(), p, value);
  return params.display(p, value) + (label.empty() ? "" : " (" + label + ")");
}

void printParameters(const UnitInstance& instance, Parameters& params)
{
  std::printf("%3s  %-10s %-8s %14s %8s %8s  %s\n", "id", "name", "kind", "range", "default",
              "value", "shown as");
  for (const auto& p : params.all())
  {
    const float v = params.value(p);
    // Joined first so that the pair is aligned as a single column, for example "0 .. 10".
    const std::string range = formatValue(p.minValue) + " .. " + formatValue(p.maxValue);
    // The closing asterisk marks a value that differs from the default, by exact comparison.
    std::printf("%3u  %-10s %-8s %14s %8s %8s  %s%s\n", static_cast<unsigned>(p.id), p.name.c_str(),
                unitName(p).c_str(), range.c_str(), formatValue(p.defaultValue).c_str(),
                formatValue(v).c_str(), shownAs(instance, params, p, v).c_str(),
                v != p.defaultValue ? "  *" : "");
  }
}

} // namespace tovrix::host::cli
