#pragma once

// What the user asked the unit to be set to, applied as a host restores and automates, and the
// text that reports it.

#include "Args.h"
#include "Parameters.h"
#include "UnitInstance.h"

#include <string>
#include <vector>

namespace tovrix::host::cli
{

// What the user asked the unit to be set to: a preset file, then parameter values over it.
struct Settings
{
  std::string preset;
  std::vector<std::string> assignments;
};

Settings settingsOf(const Args& args);
void applySettings(const UnitInstance& instance, Parameters& params, const Settings& settings);
std::string changedSettings(Parameters& params);

} // namespace tovrix::host::cli
