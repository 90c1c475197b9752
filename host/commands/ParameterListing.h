#pragma once

// The parameter table that params and preset show print, and a value's display text as the
// editor command reports it.

#include "Parameters.h"
#include "UnitInstance.h"

#include <string>

namespace tovrix::host::cli
{

std::string shownAs(const UnitInstance& instance, const Parameters& params, const ParameterInfo& p,
                    float value);
void printParameters(const UnitInstance& instance, Parameters& params);

} // namespace tovrix::host::cli
