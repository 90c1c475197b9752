#include "lv2/LV2Identity.h"

#include "core/IEffectBase.h"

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
    const auto u = static_cast<unsigned char>(*c);
    if (std::isalnum(u)) slug += static_cast<char>(std::tolower(u));
  }
  return slug;
}

std::string BaseURI(const IEffectBase& plug)
{
  return "urn:" + Slug(plug.GetMfrName()) + ":" + Slug(plug.GetEffectName());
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

std::vector<int> LV2Identity::ChannelWidths(const IEffectBase& plug)
{
  std::vector<int> widths;
  for (int i = 0; i < plug.NChannelIO(); ++i)
  {
    const ChannelIOConfig* config = plug.GetChannelIO(i);
    if (config->mInputs >= 1 && config->mInputs == config->mOutputs &&
        std::find(widths.begin(), widths.end(), config->mInputs) == widths.end())
      widths.push_back(config->mInputs);
  }
  return widths;
}

std::string LV2Identity::ProjectURI(const IEffectBase& plug)
{
  return BaseURI(plug);
}

std::string LV2Identity::UIURI(const IEffectBase& plug)
{
  return BaseURI(plug) + ":ui";
}

std::string LV2Identity::PluginURI(const IEffectBase& plug, int nChannels)
{
  return BaseURI(plug) + ":" + WidthName(nChannels);
}

std::string LV2Identity::StateKeyURI(const IEffectBase& plug)
{
  return BaseURI(plug) + ":state";
}

std::string LV2Identity::PresetURI(const IEffectBase& plug, int nChannels, int presetIdx)
{
  return PluginURI(plug, nChannels) + ":preset:" + std::to_string(presetIdx);
}
