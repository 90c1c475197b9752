/*
 * Labels a parameter's step once the unit, the parameter's kind and the value qualify.
 */
#include "StepLabel.h"

#include "plugin/TOVRIXDescription.h"

namespace tovrix::host
{

std::string stepLabel(const ComponentDescription& unit, const ParameterInfo& p, float value)
{
  // The negated range test also turns away NaN, and its bounds keep the cast to int defined; 2.9
  // becomes step 2.
  if (unit.componentSubType != static_cast<OSType>(kTOVRIXDescription.mUniqueID) ||
      unit.componentManufacturer != static_cast<OSType>(kTOVRIXDescription.mMfrID) ||
      p.unit != kAudioUnitParameterUnit_Indexed || !(value >= 0.0F && value < 1e6F))
    return "";
  return stepLabelWithUnit(static_cast<int>(p.id), static_cast<int>(value));
}

} // namespace tovrix::host
