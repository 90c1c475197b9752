#pragma once

#include <string>
#include <utility>
#include <vector>

// What TOVRIX.component makes of the same input and settings, loaded through the platform
// stand-in as an Audio Unit host loads it: the reference the LV2 plug-in is held against.
struct AUSetting
{
  std::string name;
  float value;
};

// Parameter settings by name, applied before rendering in blocks of 512 frames; hostBypass
// sets the host's own bypass.
std::vector<std::vector<float>> RenderThroughAU(const std::vector<std::vector<float>>& in,
                                                double sampleRate,
                                                const std::vector<AUSetting>& settings,
                                                bool hostBypass = false);

// The parameter names in index order, as the component reports them.
std::vector<std::string> AUParameterNames();
