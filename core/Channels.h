#pragma once

#include "core/StrBuf.h"
#include "core/TypedBuf.h"

#include <vector>

// One legal channel configuration.
struct ChannelIOConfig
{
  int mInputs = 0;
  int mOutputs = 0;
};

// The configurations a channel I/O text lists, "in-out" tokens separated by spaces ("1-1 2-2"),
// in order. A field that cannot be read is 0: "2" alone gives (2, 0). Null lists none.
std::vector<ChannelIOConfig> ChannelIOConfigs(const char* channelIOStr);

// One possible input channel. mSource designates this channel's slot in the plug-in's input
// pointer array: the buffer the processing hook reads.
struct InChannel
{
  bool mConnected = false;
  double** mSource = nullptr;
  // Holds converted single-precision input, and stands in for an unconnected channel.
  TypedBuf<double> mScratch{4096};
  StrBuf mLabel;
};

// One possible output channel. mDestination designates this channel's slot in the plug-in's
// output pointer array: the buffer the processing hook writes.
struct OutChannel
{
  bool mConnected = false;
  double** mDestination = nullptr;
  // The host's single-precision buffer, written back after processing.
  float* mFloatDestination = nullptr;
  TypedBuf<double> mScratch{4096};
  StrBuf mLabel;
};
