#pragma once

#include "UnitInstance.h"

#include <AudioUnit/AudioUnit.h>

#include <string>
#include <vector>

namespace tovrix::host::validate
{

// What a unit says about itself through a few anchor queries, read from a fresh instance. The
// documented answers of every other query follow from these; the anchors' own answers are then
// checked against each other on every scope and element.
struct UnitFacts
{
  ComponentDescription description{};
  UInt32 version = 0;
  UInt32 parameterCount = 0;
  UInt32 inputBuses = 0;
  UInt32 outputBuses = 0;
  // SupportedNumChannels: (inputs, outputs); -1 stands for any count.
  std::vector<std::pair<int, int>> configurations;
  bool hasEditor = false;
  bool hasTail = false;
  // By parameter: whether it answers ParameterValueStrings with texts of its values.
  std::vector<bool> hasValueStrings;
  std::vector<std::string> presetNames;

  bool isInstrument() const { return description.componentType == kAudioUnitType_MusicDevice; }
  UInt32 configurationCount() const { return static_cast<UInt32>(configurations.size()); }
  // The configuration with the most channels, "any" taken as stereo: the one the rendering
  // tests use.
  std::pair<UInt32, UInt32> widestConfiguration() const;
};

UnitFacts learnFacts(const UnitInstance& instance);

// A fresh unit's sample rate and maximum frames per slice, before a host sets them.
constexpr double kInitialSampleRate = 44100.0;
constexpr UInt32 kInitialMaxFrames = 1024;

} // namespace tovrix::host::validate
