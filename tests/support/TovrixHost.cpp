#include "tests/support/TovrixHost.h"

#include "au/AUComponentDescription.h"
#include "plugin/TOVRIXDescription.h"

#include <algorithm>
#include <cstring>

TovrixHost::TovrixHost(const char* bundlePath, UInt32 channels, double sampleRate, UInt32 maxFrames)
    : mChannels(channels), mOutputList(sizeof(AudioBufferList) + sizeof(AudioBuffer))
{
  auto step = [this](OSStatus status)
  {
    if (mStatus == noErr) mStatus = status;
    return mStatus == noErr;
  };
  if (!step(RegisterComponentBundle(bundlePath, nullptr))) return;
  ComponentDescription description = AUComponentDescription(kTOVRIXDescription);
  Component component = FindNextComponent(nullptr, &description);
  if (!step(component ? OSStatus{noErr} : OSStatus{invalidComponentID}) ||
      !step(OpenAComponent(component, &mUnit)))
    return;
  UInt32 size = sizeof(mRenderProc);
  step(AudioUnitGetProperty(mUnit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                            kAudioUnitRenderSelect, &mRenderProc, &size));
  size = sizeof(mSetParameterProc);
  step(AudioUnitGetProperty(mUnit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                            kAudioUnitSetParameterSelect, &mSetParameterProc, &size));
  step(AudioUnitSetProperty(mUnit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global,
                            0, &maxFrames, sizeof(maxFrames)));
  AURenderCallbackStruct callback{&TovrixHost::supplyInput, this};
  step(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                            &callback, sizeof(callback)));
  step(setFormats(sampleRate));
  step(AudioUnitInitialize(mUnit));
}

TovrixHost::~TovrixHost()
{
  if (mUnit) CloseComponent(mUnit);
}

OSStatus TovrixHost::setFormats(double sampleRate)
{
  AudioStreamBasicDescription format;
  FillOutASBDForLPCM(format, sampleRate, mChannels, 32, 32, true, false, true);
  for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    if (OSStatus status = AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, scope, 0,
                                               &format, sizeof(format)))
      return status;
  return noErr;
}

void* TovrixHost::storage() const
{
  return reinterpret_cast<void*>(GetComponentInstanceStorage(mUnit));
}

OSStatus TovrixHost::setParameter(AudioUnitParameterID id, float value, bool fastDispatch)
{
  if (fastDispatch) return mSetParameterProc(storage(), id, kAudioUnitScope_Global, 0, value, 0);
  return AudioUnitSetParameter(mUnit, id, kAudioUnitScope_Global, 0, value, 0);
}

OSStatus TovrixHost::setHostBypass(bool bypassed)
{
  const UInt32 value = bypassed ? 1 : 0;
  return AudioUnitSetProperty(mUnit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                              &value, sizeof(value));
}

OSStatus TovrixHost::reset()
{
  return AudioUnitReset(mUnit, kAudioUnitScope_Global, 0);
}

OSStatus TovrixHost::setSampleRate(double sampleRate)
{
  if (OSStatus status = AudioUnitUninitialize(mUnit)) return status;
  if (OSStatus status = setFormats(sampleRate)) return status;
  return AudioUnitInitialize(mUnit);
}

OSStatus TovrixHost::render(const float* const* input, float* const* output, UInt32 frames,
                            bool fastDispatch)
{
  auto* list = reinterpret_cast<AudioBufferList*>(mOutputList.data());
  list->mNumberBuffers = mChannels;
  for (UInt32 ch = 0; ch < mChannels; ++ch)
    list->mBuffers[ch] = AudioBuffer{1, frames * static_cast<UInt32>(sizeof(float)), output[ch]};
  AudioTimeStamp stamp{};
  stamp.mSampleTime = mSampleTime;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  mSampleTime += frames;
  mInput = input;
  AudioUnitRenderActionFlags flags = 0;
  if (fastDispatch) return mRenderProc(storage(), &flags, &stamp, 0, frames, list);
  return AudioUnitRender(mUnit, &flags, &stamp, 0, frames, list);
}

OSStatus TovrixHost::supplyInput(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                                 UInt32, UInt32 frames, AudioBufferList* data)
{
  const auto* host = static_cast<TovrixHost*>(refCon);
  for (UInt32 ch = 0; ch < data->mNumberBuffers && ch < host->mChannels; ++ch)
  {
    AudioBuffer& buffer = data->mBuffers[ch];
    if (buffer.mData)
      std::memcpy(buffer.mData, host->mInput[ch], frames * sizeof(float));
    else
      buffer.mData = const_cast<float*>(host->mInput[ch]);
  }
  return noErr;
}
