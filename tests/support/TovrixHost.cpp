/*
 * Drives one Audio Unit through its public API. Parameter, bypass and reset calls go straight to
 * the unit, while rendering and rate changes go through mClient. mInstance is declared before
 * mClient and so is built first, which matters because mClient is constructed from the unit that
 * mInstance has opened.
 */
#include "tests/support/TovrixHost.h"

using tovrix::host::RenderCall;

TovrixHost::TovrixHost(const char* bundlePath, UInt32 channels, double sampleRate, UInt32 maxFrames)
    : mInstance(bundlePath, tovrix::host::Door::ComponentManager),
      mClient(mInstance.unit(), {sampleRate, channels, channels, maxFrames}, {},
              tovrix::host::Calls::SelectorsAndFastDispatch)
{
}

OSStatus TovrixHost::setParameter(AudioUnitParameterID id, float value, bool fastDispatch)
{
  const tovrix::host::FastDispatch& fast = mClient.fast();
  // The function must be called with the storage that came with it. Both routes pass global scope,
  // element 0 and offset 0, so they differ only in the dispatch.
  if (fastDispatch) return fast.setParameter(fast.storage, id, kAudioUnitScope_Global, 0, value, 0);
  return AudioUnitSetParameter(unit(), id, kAudioUnitScope_Global, 0, value, 0);
}

OSStatus TovrixHost::setHostBypass(bool bypassed)
{
  const UInt32 value = bypassed ? 1 : 0;
  return AudioUnitSetProperty(unit(), kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                              &value, sizeof(value));
}

OSStatus TovrixHost::reset()
{
  return AudioUnitReset(unit(), kAudioUnitScope_Global, 0);
}

OSStatus TovrixHost::setSampleRate(double sampleRate)
{
  return mClient.changeSampleRate(sampleRate);
}

OSStatus TovrixHost::render(const float* const* input, float* const* output, UInt32 frames,
                            bool fastDispatch)
{
  return mClient.render(fastDispatch ? RenderCall::FastDispatch : RenderCall::Selector, input,
                        output, frames);
}
