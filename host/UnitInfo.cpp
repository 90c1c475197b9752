/*
 * Reads a unit's descriptive properties and turns them into plain C++ values. Latency and tail
 * time pass their status to checkStatus, whereas factoryPresetNames and cocoaViewClass treat a
 * refused property as absent and return an empty result. Nothing is cached here, so each query
 * asks the unit again.
 */
#include "UnitInfo.h"

#include "ArrayProperty.h"
#include "Status.h"
#include "au/cf/CFStrings.h"

namespace tovrix::host
{
namespace
{

double secondsProperty(AudioUnit unit, AudioUnitPropertyID id, const char* what)
{
  Float64 seconds = 0;
  UInt32 size = sizeof(seconds);
  checkStatus(AudioUnitGetProperty(unit, id, kAudioUnitScope_Global, 0, &seconds, &size), what);
  return seconds;
}

} // namespace

std::vector<std::pair<int, int>> channelConfigurations(AudioUnit unit)
{
  std::vector<std::pair<int, int>> out;
  for (const AUChannelInfo& c : globalArrayProperty<AUChannelInfo>(
           unit, kAudioUnitProperty_SupportedNumChannels, "its channel configurations"))
    out.emplace_back(c.inChannels, c.outChannels);
  return out;
}

bool acceptsChannels(AudioUnit unit, int channels)
{
  // Both sides of one pair must match: for 2 channels, (2, 2) and (-1, 2) pass, while (1, 2) does
  // not.
  for (const auto& [in, out] : channelConfigurations(unit))
    if ((in == channels || in == -1) && (out == channels || out == -1)) return true;
  return false;
}

std::string describeChannels(const std::vector<std::pair<int, int>>& configurations)
{
  const auto count = [](int n) { return n < 0 ? std::string("any") : std::to_string(n); };
  std::string text;
  // The pairs (1, 1) and (-1, 2) give "1 in, 1 out; any in, 2 out".
  for (const auto& [in, out] : configurations)
    text += (text.empty() ? "" : "; ") + count(in) + " in, " + count(out) + " out";
  return text;
}

double latencySeconds(AudioUnit unit)
{
  return secondsProperty(unit, kAudioUnitProperty_Latency, "its latency");
}

double tailSeconds(AudioUnit unit)
{
  return secondsProperty(unit, kAudioUnitProperty_TailTime, "its tail time");
}

std::vector<std::string> factoryPresetNames(AudioUnit unit)
{
  CFArrayRef presets = nullptr;
  UInt32 size = sizeof(presets);
  if (AudioUnitGetProperty(unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0,
                           &presets, &size) != noErr ||
      !presets)
    return {};
  // The caller owns the array, so the CFRef releases it on return. The entries are borrowed from
  // it, and their names are copied out before then.
  CFRef<CFArrayRef> owned(presets);
  std::vector<std::string> names;
  for (CFIndex i = 0; i < CFArrayGetCount(presets); ++i)
  {
    // The elements are plain AUPreset structs rather than CF objects, so no type check by
    // CFGetTypeID is possible.
    const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets, i));
    names.push_back(toString(preset->presetName));
  }
  return names;
}

std::string cocoaViewClass(AudioUnit unit)
{
  AudioUnitCocoaViewInfo info{};
  UInt32 size = sizeof(info);
  if (AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info,
                           &size) != noErr)
    return "";
  // Both references come back owned by the caller; the URL is not read, but holding it here
  // releases it.
  CFRef<CFURLRef> location(info.mCocoaAUViewBundleLocation);
  CFRef<CFStringRef> name(info.mCocoaAUViewClass[0]);
  return toString(name.get());
}

} // namespace tovrix::host
