/*
 * Finds a unit's bypass parameter, draws repeatable random settings for the others and reads all
 * values back.
 */
#include "Settings.h"

#include <cctype>
#include <cmath>

namespace tovrix::host::validate
{

const ParameterInfo* bypassParameter(const Parameters& params)
{
  for (const auto& p : params.all())
  {
    std::string lower;
    // Taken as unsigned char because std::tolower() is undefined for negative values.
    for (const unsigned char c : p.name)
      lower += static_cast<char>(std::tolower(c));
    if (lower == "bypass") return &p;
  }
  return nullptr;
}

void randomSettings(Parameters& params, std::mt19937_64& random)
{
  const ParameterInfo* bypass = bypassParameter(params);
  for (const auto& p : params.all())
  {
    // Skipped before the draw, so the bypass uses up no random number.
    if (&p == bypass) continue;
    float v = std::uniform_real_distribution<float>(p.minValue, p.maxValue)(random);
    // Over 0 to 3, rounding picks 0 and 3 half as often as 1 and 2.
    if (p.unit == kAudioUnitParameterUnit_Indexed || p.unit == kAudioUnitParameterUnit_Boolean)
      v = std::round(v);
    params.set(p, v);
  }
}

std::vector<float> currentValues(const Parameters& params)
{
  std::vector<float> values;
  for (const auto& p : params.all())
    values.push_back(params.value(p));
  return values;
}

} // namespace tovrix::host::validate
