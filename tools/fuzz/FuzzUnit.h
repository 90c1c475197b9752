#pragma once

// TOVRIX.component opened through the stand-in's Component Manager exactly as a host opens it
// and set up for playing, on the Audio Unit client (host/client/): stereo at 44100 Hz, the
// unit's own 1024 maximum frames, input pulled from a render callback, initialized. Every fuzz
// target that needs the unit drives its input into one of these.

#include "RenderClient.h"
#include "UnitInstance.h"

#include <AudioUnit/AudioUnit.h>

class IEffectBase;

class FuzzUnit
{
public:
  // A unit that cannot be opened or set up ends the run (a HostError): a run without a unit
  // proves nothing.
  FuzzUnit();

  AudioUnit Unit() const { return mInstance.unit(); }
  // The plug-in object behind the instance, found through its storage as the view factory
  // finds it.
  IEffectBase& Plug() const;

  // Renders `frames` frames through the render selector at the next sample time, into one
  // buffer per channel of the output stream format; answers the unit's result. With
  // checkFinite, a sample that is not finite aborts.
  OSStatus Render(UInt32 frames, bool checkFinite);

  // What any input must leave behind: every parameter finite and inside its range, and a
  // 64-frame block that renders to finite samples. Aborts otherwise.
  void CheckPlayable();

  // The input callback this host installs: a fixed mix of a tone and a ramp on every channel.
  static OSStatus SupplyInput(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);

private:
  tovrix::host::UnitInstance mInstance;
  tovrix::host::RenderClient mClient;
};
