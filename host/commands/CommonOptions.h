#pragma once

// The options every command takes (--bundle, --component-manager) and the settings options
// (--set, --preset) most take, with their help texts and what they resolve to.

#include "Args.h"
#include "UnitInstance.h"

#include <string>
#include <vector>

namespace tovrix::host::cli
{

// The sample rate of a measurement or a test signal when none is given.
inline constexpr double kDefaultRate = 48000.0;

extern const char* const kSettingsHelp;
extern const char* const kCommonHelp;

std::vector<OptionSpec> withCommon(std::vector<OptionSpec> options);
std::vector<OptionSpec> withSettings(std::vector<OptionSpec> options);
std::string bundleOf(const Args& args);
Door doorOf(const Args& args);

} // namespace tovrix::host::cli
