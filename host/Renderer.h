#pragma once

#include <AudioUnit/AudioUnit.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace tovrix::host
{

// The non-interleaved 32-bit float stream format hosts use.
AudioStreamBasicDescription floatStreamFormat(double sampleRate, UInt32 channels);

// Drives an effect unit the way a host's audio engine does: non-interleaved 32-bit float stream
// formats on input and output, the sample rate, the maximum frames per slice, a render callback
// that feeds the input bus, then AudioUnitRender block after block with a running sample time.
class Renderer
{
public:
  // The largest block the host allows; the unit is told so through MaximumFramesPerSlice.
  static constexpr UInt32 kMaxFramesPerSlice = 4096;
  static constexpr UInt32 kDefaultBlock = 512;

  Renderer(AudioUnit unit, double sampleRate, UInt32 channels);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Processes every frame of `input` (one buffer per channel) in blocks of `block` frames;
  // `progress` hears the frames done so far after each block.
  std::vector<std::vector<float>> process(const std::vector<std::vector<float>>& input,
                                          UInt32 block,
                                          const std::function<void(std::size_t)>& progress = {});

  // Processes one block of `frames` interleaved frames (at most kMaxFramesPerSlice) from `input`
  // into `output`, for audio that streams through block by block.
  void processInterleaved(const float* input, float* output, UInt32 frames);

private:
  static OSStatus supplyInput(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);

  // One AudioUnitRender call: the callback hands the unit `input`, the unit fills `output`
  // (one buffer of `frames` samples per channel each).
  void renderBlock(const float* const* input, float* const* output, UInt32 frames);

  AudioUnit mUnit;
  UInt32 mChannels;
  Float64 mSampleTime = 0;
  const float* const* mInput = nullptr;
  // Channel buffers for interleaved blocks, made once.
  std::vector<float> mPlanarIn;
  std::vector<float> mPlanarOut;
};

} // namespace tovrix::host
