/*
 * Builds audio port symbols, numbered from one beyond stereo: channel 2 of three gives "in_3".
 */
#include "lv2/LV2PortLayout.h"

std::string LV2PortLayout::AudioSymbol(const char* stem, int channel) const
{
  if (mNChannels == 1) return stem;
  if (mNChannels == 2) return std::string(stem) + (channel == 0 ? "_l" : "_r");
  return std::string(stem) + "_" + std::to_string(channel + 1);
}
