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

private:
  static OSStatus supplyInput(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);

  AudioUnit mUnit;
  UInt32 mChannels;
  Float64 mSampleTime = 0;
  const std::vector<std::vector<float>>* mInput = nullptr;
  std::size_t mPosition = 0;
};

} // namespace tovrix::host
