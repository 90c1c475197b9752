#pragma once

#include "RenderClient.h"
#include "UnitInstance.h"

#include <AudioUnit/AudioUnit.h>

// A small host for TOVRIX.component on the Audio Unit client (host/client/): it registers the
// bundle with the stand-in's Component Manager, opens the unit and drives it only through the
// Audio Unit API, as any host does. The input is the planes handed to render().
class TovrixHost
{
public:
  // Opens the unit with `channels` in and out (1 or 2) at sampleRate and initializes it; a step
  // the unit refuses is a HostError that names it.
  TovrixHost(const char* bundlePath, UInt32 channels, double sampleRate, UInt32 maxFrames = 1024);

  AudioUnit unit() const { return mInstance.unit(); }

  // Through the set-parameter selector, or through the function of the FastDispatch property.
  OSStatus setParameter(AudioUnitParameterID id, float value, bool fastDispatch);
  // The host's own bypass (the BypassEffect property).
  OSStatus setHostBypass(bool bypassed);
  OSStatus reset();
  // Uninitializes, sets the stream up at the new rate and initializes again.
  OSStatus setSampleRate(double sampleRate);

  // Renders `frames` frames of input[channel][frame] into output[channel][frame], through the
  // render selector or the fast-dispatch render function, at the next sample time.
  OSStatus render(const float* const* input, float* const* output, UInt32 frames,
                  bool fastDispatch);

private:
  tovrix::host::UnitInstance mInstance;
  tovrix::host::RenderClient mClient;
};
