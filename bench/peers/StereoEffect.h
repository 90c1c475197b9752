// What the timing harness needs of a plug-in, whatever its API: process one block of stereo audio.
#pragma once

#include <cstdint>

class StereoEffect
{
public:
  virtual ~StereoEffect() = default;

  // Processes frames frames (at most the block length the effect was opened with) from the
  // input buffers into the output buffers; they never alias.
  virtual void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                       std::uint32_t frames) = 0;
};
