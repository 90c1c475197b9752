#pragma once

#include "Parameters.h"

#include <AudioUnit/AudioUnit.h>

#include <random>
#include <vector>

namespace tovrix::host::validate
{

// The parameter a host's bypass switch would be: the one named "Bypass", ignoring case; null
// when the unit has none.
const ParameterInfo* bypassParameter(const Parameters& params);

// Settings a user could make: every parameter but the bypass at a random value in its range,
// whole numbers for indexed and on/off ones; set through the set-parameter selector.
void randomSettings(Parameters& params, std::mt19937_64& random);

// Every parameter's value, in parameter order.
std::vector<float> currentValues(const Parameters& params);

} // namespace tovrix::host::validate
