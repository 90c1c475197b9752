#pragma once

#include <cstdint>
#include <string>

// The ports of the LV2 plug-in of one channel width, in index order: the audio inputs, the
// audio outputs, one control input per parameter (in parameter order), the host's bypass
// (an "enabled" control input: 1 processes, 0 passes the input through) and the latency
// report (a control output). The shared object and the Turtle generator both read it.
class LV2PortLayout
{
public:
  LV2PortLayout(int nChannels, int nParams) : mNChannels(nChannels), mNParams(nParams) {}

  int NChannels() const { return mNChannels; }
  int NParams() const { return mNParams; }

  uint32_t AudioIn(int channel) const { return static_cast<uint32_t>(channel); }
  uint32_t AudioOut(int channel) const { return static_cast<uint32_t>(mNChannels + channel); }
  uint32_t Control(int paramIdx) const { return static_cast<uint32_t>(2 * mNChannels + paramIdx); }
  uint32_t Enabled() const { return static_cast<uint32_t>(2 * mNChannels + mNParams); }
  uint32_t Latency() const { return Enabled() + 1; }
  uint32_t NPorts() const { return Latency() + 1; }

  // "in" and "out" for one channel, "in_l" / "in_r" for two, "in_1" ... otherwise.
  std::string AudioInSymbol(int channel) const { return AudioSymbol("in", channel); }
  std::string AudioOutSymbol(int channel) const { return AudioSymbol("out", channel); }
  static constexpr const char* kEnabledSymbol = "enabled";
  static constexpr const char* kLatencySymbol = "latency";

private:
  std::string AudioSymbol(const char* stem, int channel) const;

  int mNChannels;
  int mNParams;
};
