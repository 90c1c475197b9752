/*
 * Each pass parses one token, then jumps past the next space, so empty text still gives one (0, 0)
 * entry.
 */
#include "core/Channels.h"

#include <cstdio>
#include <cstring>

std::vector<ChannelIOConfig> ChannelIOConfigs(const char* channelIOStr)
{
  std::vector<ChannelIOConfig> configs;
  for (const char* pos = channelIOStr; pos;)
  {
    ChannelIOConfig& config = configs.emplace_back();
    std::sscanf(pos, "%d-%d", &config.mInputs, &config.mOutputs);
    pos = std::strchr(pos, ' ');
    if (pos) ++pos;
  }
  return configs;
}
