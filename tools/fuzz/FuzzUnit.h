#pragma once

// TOVRIX.component opened through the stand-in's Component Manager exactly as a host opens it:
// the bundle registered, the component found by its description, an instance opened and,
// when asked, set up for playing (stereo at 44100 Hz, input pulled from a render callback,
// initialized). Every fuzz target that needs the unit drives its input into one of these.

#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

class IEffectBase;

class FuzzUnit
{
public:
  // Aborts when the unit cannot be opened or set up: a run without a unit proves nothing.
  explicit FuzzUnit(bool readyToPlay = true);
  FuzzUnit(const FuzzUnit&) = delete;
  FuzzUnit& operator=(const FuzzUnit&) = delete;
  ~FuzzUnit();

  AudioUnit Unit() const { return mUnit; }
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
  AudioUnit mUnit = nullptr;
  Float64 mSampleTime = 0;
};
