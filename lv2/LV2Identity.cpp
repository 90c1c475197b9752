/*
 * Derives the channel widths and the URNs that identify the plug-in from its description alone.
 * Slug reduces the names, BaseURI joins them, and the public functions return that base or append
 * a suffix. Hosts find plug-ins and presets by these strings, so a changed slug or suffix rule
 * breaks references in saved sessions.
 */
#include "lv2/LV2Identity.h"

#include "core/Channels.h"
#include "core/IEffectDescription.h"

#include <algorithm>
#include <cctype>

namespace
{
// A name reduced to lower-case letters and digits, which every URN allows.
std::string Slug(const char* name)
{
  std::string slug;
  for (const char* c = name; *c; ++c)
  {
    // A plain char may be negative, for which isalnum and tolower are undefined.
    const auto u = static_cast<unsigned char>(*c);
    // Other characters are dropped, not replaced: "My EQ-3" gives "myeq3", the same as "MyEQ3".
    if (std::isalnum(u)) slug += static_cast<char>(std::tolower(u));
  }
  return slug;
}

std::string BaseURI(const IEffectDescription& description)
{
  return "urn:" + Slug(description.mMfrName) + ":" + Slug(description.mEffectName);
}

std::string WidthName(int nChannels)
{
  switch (nChannels)
  {
  case 1:
    return "mono";
  case 2:
    return "stereo";
  default:
    return std::to_string(nChannels) + "ch";
  }
}
} // namespace

std::vector<int> LV2Identity::ChannelWidths(const IEffectDescription& description)
{
  std::vector<int> widths;
  for (const ChannelIOConfig& config : ChannelIOConfigs(description.mChannelIOStr))
  {
    // Configurations 1-1, 1-2, 2-2 and 2-2 give {1, 2}: the second has unequal counts and the last
    // repeats a width.
    if (config.mInputs >= 1 && config.mInputs == config.mOutputs &&
        std::find(widths.begin(), widths.end(), config.mInputs) == widths.end())
      widths.push_back(config.mInputs);
  }
  return widths;
}

std::string LV2Identity::ProjectURI(const IEffectDescription& description)
{
  return BaseURI(description);
}

std::string LV2Identity::UIURI(const IEffectDescription& description)
{
  return BaseURI(description) + ":ui";
}

std::string LV2Identity::PluginURI(const IEffectDescription& description, int nChannels)
{
  return BaseURI(description) + ":" + WidthName(nChannels);
}

std::string LV2Identity::StateKeyURI(const IEffectDescription& description)
{
  return BaseURI(description) + ":state";
}

std::string LV2Identity::PresetURI(const IEffectDescription& description, int nChannels,
                                   int presetIdx)
{
  return PluginURI(description, nChannels) + ":preset:" + std::to_string(presetIdx);
}
