#pragma once

#include <AudioUnit/AudioUnit.h>

#include <string>
#include <vector>

namespace tovrix::host
{

// What the ParameterInfo property says about one parameter. Read when the unit has just been
// opened, so `defaultValue` (the unit reports its current value there) is the factory default.
struct ParameterInfo
{
  AudioUnitParameterID id = 0;
  std::string name;
  AudioUnitParameterUnit unit = kAudioUnitParameterUnit_Generic;
  std::string unitName; // the unit's own label when `unit` is the custom unit
  float minValue = 0.0F;
  float maxValue = 1.0F;
  float defaultValue = 0.0F;
  UInt32 flags = 0;
};

// The unit's parameters as a host sees them: the ParameterList and ParameterInfo properties,
// values through AudioUnitGetParameter / AudioUnitSetParameter, display strings through the
// ParameterStringFromValue property.
class Parameters
{
public:
  explicit Parameters(AudioUnit unit);

  const std::vector<ParameterInfo>& all() const { return mInfo; }
  // Found by name, ignoring case; an unknown name is an error that lists the known ones.
  const ParameterInfo& find(const std::string& name) const;

  float value(const ParameterInfo& p) const;
  void set(const ParameterInfo& p, float value);
  std::string display(const ParameterInfo& p, float value) const;

  // Applies one "NAME=VALUE" from the command line: a known name and a number inside the range.
  void assign(const std::string& assignment);

private:
  AudioUnit mUnit;
  std::vector<ParameterInfo> mInfo;
};

// "%g" without exponent noise: 0.5, 16, -3.25.
std::string formatValue(double value);

} // namespace tovrix::host
