#pragma once

#include "Parameters.h"

#include <CoreServices/CoreServices.h>

#include <string>

namespace tovrix::host
{

// What a step of TOVRIX's stepped parameters selects ("270 Hz", "3.8 kHz", "Q 1.4"), which its
// display text, the step's index, does not say: known to this host from TOVRIX's own parameter
// facts, for a unit with TOVRIX's subtype and manufacturer. The step is the value truncated toward
// zero, as the unit takes it. "" for another unit, a parameter without step labels or a value
// outside the steps.
std::string stepLabel(const ComponentDescription& unit, const ParameterInfo& p, float value);

} // namespace tovrix::host
