#pragma once

#include "FastDispatch.h"
#include "Renderer.h"
#include "Signal.h"

#include <AudioUnit/AudioUnit.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tovrix::host::validate
{

// How a unit is set up for rendering: the sample rate, the channels on each side and the
// maximum frames per slice.
struct Setup
{
  double sampleRate = 48000.0;
  UInt32 inputs = 2;
  UInt32 outputs = 2;
  UInt32 maxFrames = 4096;
};

// How the host calls the render function, and whether it gives output buffers of its own.
enum class RenderCall
{
  Selector,
  FastDispatch
};

struct RenderWay
{
  RenderCall call = RenderCall::Selector;
  bool nullOutputBuffers = false;
};

// An AudioBufferList with room for `count` buffers of `frames` samples each, the record itself
// declaring only one. With `ownBuffers` false the data pointers stay null for the unit to set.
class BufferList
{
public:
  BufferList(UInt32 count, UInt32 frames, bool ownBuffers);
  AudioBufferList* get() { return reinterpret_cast<AudioBufferList*>(mRecord.data()); }
  const float* channel(UInt32 c) const;

private:
  std::vector<std::max_align_t> mRecord;
  std::vector<std::vector<float>> mBuffers;
};

// A valid time stamp at a sample time.
AudioTimeStamp sampleTimeStamp(double sampleTime);

// A unit set up as a host's audio engine sets it up, the way each rendering test needs it: the
// sample rate, the stream formats, the maximum frames, an input source, then initialized. The
// input is a signal served by a render callback, or an upstream unit connected through
// MakeConnection; either way it is read at the time stamp's sample time, so that the output of
// frame n answers the input of frame n however the blocks fall. Refusals are HostErrors.
class RenderRig
{
public:
  RenderRig(AudioUnit unit, const Setup& setup, const Signal& input);
  RenderRig(AudioUnit unit, const Setup& setup, AudioUnit upstream);
  ~RenderRig();
  RenderRig(const RenderRig&) = delete;
  RenderRig& operator=(const RenderRig&) = delete;

  // Renders `frames` frames from sample time 0 in blocks of `block`; `beforeBlock` hears the
  // first frame of each block before it is rendered.
  Signal render(std::size_t frames, UInt32 block, RenderWay way = {},
                const std::function<void(std::size_t)>& beforeBlock = {});

  // One render call as given, for the tests of what a unit refuses.
  OSStatus renderOnce(RenderCall call, const AudioTimeStamp& stamp, UInt32 bus, UInt32 frames,
                      AudioBufferList* buffers);

  const FastDispatch& fast() const { return mFast; }

private:
  void prepare();
  static OSStatus supplyInput(void* refCon, AudioUnitRenderActionFlags*,
                              const AudioTimeStamp* stamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);

  AudioUnit mUnit;
  Setup mSetup;
  const Signal* mInput = nullptr;
  AudioUnit mUpstream = nullptr;
  FastDispatch mFast;
};

} // namespace tovrix::host::validate
