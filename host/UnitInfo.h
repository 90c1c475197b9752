#pragma once

#include <AudioUnit/AudioUnit.h>

#include <string>
#include <utility>
#include <vector>

namespace tovrix::host
{

// What a unit says about itself through its descriptive properties.

// SupportedNumChannels: (inputs, outputs) pairs; -1 stands for any count.
std::vector<std::pair<int, int>> channelConfigurations(AudioUnit unit);
// Whether a file of `channels` channels can go in and come out with the same count.
bool acceptsChannels(AudioUnit unit, int channels);
// "1 in, 1 out; 2 in, 2 out"
std::string describeChannels(const std::vector<std::pair<int, int>>& configurations);

double latencySeconds(AudioUnit unit);
double tailSeconds(AudioUnit unit);
// Names of the factory presets, in order.
std::vector<std::string> factoryPresetNames(AudioUnit unit);
// The Cocoa view factory class the CocoaUI property names, or "" when the unit has none.
std::string cocoaViewClass(AudioUnit unit);

} // namespace tovrix::host
