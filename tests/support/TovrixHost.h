#pragma once

#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include <vector>

// A small host for TOVRIX.component: it registers the bundle with the stand-in's Component
// Manager, opens the unit and drives it only through the Audio Unit API, as any host does.
// The input comes from a render callback that reads the planes handed to render().
class TovrixHost
{
public:
  // Opens the unit with `channels` in and out (1 or 2) at sampleRate and initializes it;
  // status() answers the first failure, noErr when the unit is ready.
  TovrixHost(const char* bundlePath, UInt32 channels, double sampleRate, UInt32 maxFrames = 1024);
  ~TovrixHost();
  TovrixHost(const TovrixHost&) = delete;
  TovrixHost& operator=(const TovrixHost&) = delete;

  OSStatus status() const { return mStatus; }
  AudioUnit unit() const { return mUnit; }

  // Through the set-parameter selector, or through the function of the FastDispatch property.
  OSStatus setParameter(AudioUnitParameterID id, float value, bool fastDispatch);
  // The host's own bypass (the BypassEffect property).
  OSStatus setHostBypass(bool bypassed);
  OSStatus reset();
  // Uninitializes, sets both stream formats to the new rate and initializes again.
  OSStatus setSampleRate(double sampleRate);

  // Renders `frames` frames of input[channel][frame] into output[channel][frame], through the
  // render selector or the fast-dispatch render function, at the next sample time.
  OSStatus render(const float* const* input, float* const* output, UInt32 frames,
                  bool fastDispatch);

private:
  static OSStatus supplyInput(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);
  OSStatus setFormats(double sampleRate);
  void* storage() const;

  UInt32 mChannels;
  AudioUnit mUnit = nullptr;
  OSStatus mStatus = noErr;
  AudioUnitRenderProc mRenderProc = nullptr;
  AudioUnitSetParameterProc mSetParameterProc = nullptr;
  double mSampleTime = 0.0;
  const float* const* mInput = nullptr;
  // Room for an AudioBufferList of two buffers.
  std::vector<unsigned char> mOutputList;
};
