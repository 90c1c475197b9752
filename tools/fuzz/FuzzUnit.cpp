/*
 * Opens the plug-in as a host would, renders blocks through it and aborts when its parameters or
 * output break the promised limits. The constructor opens the instance and hands its unit to the
 * render client, which pulls input from SupplyInput. CheckPlayable reads the parameters straight
 * from the plug-in object, then renders through the same client as Render's other callers.
 */
#include "FuzzUnit.h"

#include "FuzzCheck.h"

#include "au/IEffectAU.h"

#include <cmath>
#include <cstdio>

// mClient is built from mInstance.unit(), so mInstance must stay declared before it in the class.
FuzzUnit::FuzzUnit()
    : mInstance(TOVRIX_BUNDLE_PATH, tovrix::host::Door::ComponentManager),
      mClient(mInstance.unit(), {44100.0, 2, 2, 1024}, {{&FuzzUnit::SupplyInput, this}, nullptr})
{
}

IEffectBase& FuzzUnit::Plug() const
{
  return *static_cast<IEffectAU*>(static_cast<void*>(GetComponentInstanceStorage(Unit())));
}

OSStatus FuzzUnit::Render(UInt32 frames, bool checkFinite)
{
  // The format is read on each call because a property set may have changed the channel count
  // since the last one.
  AudioStreamBasicDescription format{};
  UInt32 size = sizeof(format);
  if (AudioUnitGetProperty(Unit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                           &format, &size) != noErr)
    return kAudioUnitErr_InvalidProperty;
  tovrix::host::BufferList buffers(format.mChannelsPerFrame, frames, true);
  const OSStatus status = mClient.render(tovrix::host::RenderCall::Selector, frames, buffers.get());
  if (checkFinite && status == noErr)
    for (UInt32 ch = 0; ch < format.mChannelsPerFrame; ++ch)
    {
      const float* out = buffers.channel(ch);
      for (UInt32 i = 0; out && i < frames; ++i)
        FuzzCheck(std::isfinite(out[i]), "rendered samples are finite");
    }
  return status;
}

void FuzzUnit::CheckPlayable()
{
  const IEffectBase& plug = Plug();
  for (int i = 0; i < plug.NParams(); ++i)
  {
    const IParam* param = plug.GetParam(i);
    const double value = param->GetValue();
    // Printed before the check below aborts, so that the log names the parameter and its value.
    if (!(std::isfinite(value) && value >= param->GetMin() && value <= param->GetMax()))
      std::fprintf(stderr, "parameter %d (%s) holds %g\n", i, param->GetNameForHost(), value);
    FuzzCheck(std::isfinite(value) && value >= param->GetMin() && value <= param->GetMax(),
              "parameters stay finite and inside their ranges");
  }
  FuzzCheck(Render(64, true) == noErr, "the unit still renders");
}

OSStatus FuzzUnit::SupplyInput(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp* timeStamp,
                               UInt32, UInt32 frames, AudioBufferList* data)
{
  for (UInt32 ch = 0; ch < data->mNumberBuffers; ++ch)
  {
    auto* out = static_cast<float*>(data->mBuffers[ch].mData);
    if (!out) continue;
    for (UInt32 i = 0; i < frames; ++i)
    {
      // Counting from the block's sample time keeps the signal continuous from one block to the
      // next. Channel 1's tone has twice the frequency of channel 0's, and the ramp restarts every
      // 97 samples.
      const double t = timeStamp->mSampleTime + i;
      out[i] = static_cast<float>(0.5 * std::sin(t * 0.031 * (ch + 1)) +
                                  0.25 * std::fmod(t / 97.0, 1.0));
    }
  }
  return noErr;
}
