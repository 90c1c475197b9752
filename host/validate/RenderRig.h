#pragma once

#include "RenderClient.h"
#include "Signal.h"

#include <AudioUnit/AudioUnit.h>

#include <cstddef>
#include <functional>

namespace tovrix::host::validate
{

// How the host calls the render function, and whether it gives output buffers of its own.
struct RenderWay
{
  RenderCall call = RenderCall::Selector;
  bool nullOutputBuffers = false;
};

// A unit set up as a host's audio engine sets it up, the way each rendering test needs it
// (RenderClient). The input is a signal served by a render callback, or an upstream unit
// connected through MakeConnection; either way it is read at the time stamp's sample time, so
// that the output of frame n answers the input of frame n however the blocks fall. Refusals are
// HostErrors.
class RenderRig
{
public:
  RenderRig(AudioUnit unit, const StreamSetup& setup, const Signal& input);
  RenderRig(AudioUnit unit, const StreamSetup& setup, AudioUnit upstream);

  // Renders `frames` frames from sample time 0 in blocks of `block`; `beforeBlock` hears the
  // first frame of each block before it is rendered.
  Signal render(std::size_t frames, UInt32 block, RenderWay way = {},
                const std::function<void(std::size_t)>& beforeBlock = {});

  // One render call as given, for the tests of what a unit refuses.
  OSStatus renderOnce(RenderCall call, const AudioTimeStamp& stamp, UInt32 bus, UInt32 frames,
                      AudioBufferList* buffers);

  const FastDispatch& fast() const { return mClient.fast(); }

private:
  static OSStatus supplyInput(void* refCon, AudioUnitRenderActionFlags*,
                              const AudioTimeStamp* stamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);

  const Signal* mInput = nullptr;
  RenderClient mClient;
};

} // namespace tovrix::host::validate
