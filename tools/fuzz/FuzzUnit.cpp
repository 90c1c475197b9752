#include "FuzzUnit.h"

#include "FuzzCheck.h"

#include "au/AUComponentDescription.h"
#include "au/IEffectAU.h"
#include "plugin/TOVRIXDescription.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr UInt32 kChannels = 2;

AudioStreamBasicDescription StereoFloat(Float64 sampleRate)
{
  AudioStreamBasicDescription format;
  FillOutASBDForLPCM(format, sampleRate, kChannels, 32, 32, true, false, true);
  return format;
}
} // namespace

FuzzUnit::FuzzUnit(bool readyToPlay)
{
  FuzzCheck(RegisterComponentBundle(TOVRIX_BUNDLE_PATH, nullptr) == noErr, "bundle registers");
  ComponentDescription description = AUComponentDescription(kTOVRIXDescription);
  const Component component = FindNextComponent(nullptr, &description);
  FuzzCheck(component && OpenAComponent(component, &mUnit) == noErr, "unit opens");
  if (!readyToPlay) return;
  const AudioStreamBasicDescription format = StereoFloat(44100.0);
  AURenderCallbackStruct callback{&FuzzUnit::SupplyInput, this};
  for (AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    FuzzCheck(AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, scope, 0, &format,
                                   sizeof(format)) == noErr,
              "stereo format accepted");
  FuzzCheck(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input,
                                 0, &callback, sizeof(callback)) == noErr,
            "render callback accepted");
  FuzzCheck(AudioUnitInitialize(mUnit) == noErr, "unit initializes");
}

FuzzUnit::~FuzzUnit()
{
  CloseComponent(mUnit);
}

IEffectBase& FuzzUnit::Plug() const
{
  return *static_cast<IEffectAU*>(static_cast<void*>(GetComponentInstanceStorage(mUnit)));
}

OSStatus FuzzUnit::Render(UInt32 frames, bool checkFinite)
{
  AudioStreamBasicDescription format{};
  UInt32 size = sizeof(format);
  if (AudioUnitGetProperty(mUnit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                           &format, &size) != noErr)
    return kAudioUnitErr_InvalidProperty;
  const UInt32 channels = format.mChannelsPerFrame;
  std::vector<float> samples(static_cast<std::size_t>(channels) * frames, 0.0f);
  std::vector<unsigned char> listBytes(offsetof(AudioBufferList, mBuffers) +
                                       sizeof(AudioBuffer) * (channels ? channels : 1));
  auto* list = reinterpret_cast<AudioBufferList*>(listBytes.data());
  list->mNumberBuffers = channels;
  for (UInt32 ch = 0; ch < channels; ++ch)
    list->mBuffers[ch] = AudioBuffer{1, frames * static_cast<UInt32>(sizeof(float)),
                                     samples.data() + static_cast<std::size_t>(ch) * frames};
  AudioTimeStamp stamp{};
  stamp.mSampleTime = mSampleTime;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  mSampleTime += frames;
  AudioUnitRenderActionFlags flags = 0;
  const OSStatus status = AudioUnitRender(mUnit, &flags, &stamp, 0, frames, list);
  if (checkFinite && status == noErr)
    for (UInt32 ch = 0; ch < list->mNumberBuffers; ++ch)
    {
      const auto* out = static_cast<const float*>(list->mBuffers[ch].mData);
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
      const double t = timeStamp->mSampleTime + i;
      out[i] = static_cast<float>(0.5 * std::sin(t * 0.031 * (ch + 1)) +
                                  0.25 * std::fmod(t / 97.0, 1.0));
    }
  }
  return noErr;
}
