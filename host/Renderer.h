#pragma once

#include "RenderClient.h"

#include <AudioUnit/AudioUnit.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace tovrix::host
{

// Drives an effect unit the way a host's audio engine does, for whole files and for audio that
// streams through block by block: the same channels in and out at the file's rate (RenderClient),
// then AudioUnitRender block after block with a running sample time.
class Renderer
{
public:
  // The largest block the host allows; the unit is told so through MaximumFramesPerSlice.
  static constexpr UInt32 kMaxFramesPerSlice = 4096;
  static constexpr UInt32 kDefaultBlock = 512;

  Renderer(AudioUnit unit, double sampleRate, UInt32 channels);

  // Processes every frame of `input` (one buffer per channel) in blocks of `block` frames;
  // `progress` hears the frames done so far after each block.
  std::vector<std::vector<float>> process(const std::vector<std::vector<float>>& input,
                                          UInt32 block,
                                          const std::function<void(std::size_t)>& progress = {});

  // Processes one block of `frames` interleaved frames (at most kMaxFramesPerSlice) from `input`
  // into `output`, for audio that streams through block by block.
  void processInterleaved(const float* input, float* output, UInt32 frames);

private:
  // One AudioUnitRender call from `input` into `output` (one plane of `frames` samples per
  // channel each).
  void renderBlock(const float* const* input, float* const* output, UInt32 frames);

  RenderClient mClient;
  UInt32 mChannels;
  // Channel buffers for interleaved blocks, made once.
  std::vector<float> mPlanarIn;
  std::vector<float> mPlanarOut;
};

} // namespace tovrix::host
