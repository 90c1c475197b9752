// The property tables: what GetProperty answers and SetProperty accepts, row by row.
#include <algorithm>
#include <cstring>

#include "au/AUFormats.h"
#include "au/IEffectAU.h"

namespace
{
template <typename T> void Store(void* data, const T& value)
{
  *static_cast<T*>(data) = value;
}
template <typename T> T Load(const void* data)
{
  return *static_cast<const T*>(data);
}
} // namespace

OSStatus IEffectAU::GetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32* dataSize, Boolean* writable,
                                void* data)
{
  Trace(__func__, __LINE__, "%s(%d:%s):(%d:%s):%d", data ? "" : "info:", propertyID,
        AUPropertyStr(propertyID), scope, AUScopeStr(scope), element);
  switch (propertyID)
  {
  case kAudioUnitProperty_MakeConnection:
    if (scope != kAudioUnitScope_Global && scope != kAudioUnitScope_Input)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    *dataSize = sizeof(AudioUnitConnection);
    *writable = true;
    return noErr;
  case kAudioUnitProperty_SampleRate:
    *dataSize = sizeof(Float64);
    *writable = true;
    if (data)
    {
      Store<Float64>(data, GetSampleRate());
    }
    return noErr;
  case kAudioUnitProperty_FastDispatch:
  {
    *dataSize = sizeof(void*);
    void* fn = nullptr;
    switch (element)
    {
    case kAudioUnitGetParameterSelect:
      fn = reinterpret_cast<void*>(&GetParamProc);
      break;
    case kAudioUnitSetParameterSelect:
      fn = reinterpret_cast<void*>(&SetParamProc);
      break;
    case kAudioUnitRenderSelect:
      fn = reinterpret_cast<void*>(&RenderProc);
      break;
    default:
      return kAudioUnitErr_InvalidElement;
    }
    Trace(__func__, __LINE__, "%s:(%d:%s)", data ? "" : "Info", element, AUSelectStr(element));
    if (data)
    {
      Store<void*>(data, fn);
    }
    return noErr;
  }
  case kAudioUnitProperty_StreamFormat:
  {
    const BusChannels* bus = GetBus(scope, element);
    if (!bus)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    *dataSize = sizeof(AudioStreamBasicDescription);
    *writable = true;
    if (data)
    {
      const int channels =
          bus->mHostChannelCount >= 0 ? bus->mHostChannelCount : bus->mPlugChannelCount;
      MakeDefaultASBD(static_cast<AudioStreamBasicDescription*>(data), GetSampleRate(), channels,
                      false);
    }
    return noErr;
  }
  case kAudioUnitProperty_Latency:
    if (scope != kAudioUnitScope_Global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    *dataSize = sizeof(Float64);
    if (data)
    {
      Store<Float64>(data, GetLatency() / GetSampleRate());
    }
    return noErr;
  case kAudioUnitProperty_MaximumFramesPerSlice:
    if (scope != kAudioUnitScope_Global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    *dataSize = sizeof(UInt32);
    *writable = true;
    if (data)
    {
      Store<UInt32>(data, static_cast<UInt32>(GetBlockSize()));
    }
    return noErr;
  case kAudioUnitProperty_BypassEffect:
    if (scope != kAudioUnitScope_Global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    *dataSize = sizeof(UInt32);
    *writable = true;
    if (data)
    {
      Store<UInt32>(data, IsBypassed() ? 1 : 0);
    }
    return noErr;
  case kAudioUnitProperty_SetRenderCallback:
    if ((scope != kAudioUnitScope_Global && scope != kAudioUnitScope_Input) ||
        element >= static_cast<UInt32>(mInputBuses.GetSize()))
    {
      return kAudioUnitErr_InvalidProperty;
    }
    *dataSize = sizeof(AURenderCallbackStruct);
    *writable = true;
    return noErr;
  default:
    return kAudioUnitErr_InvalidProperty;
  }
}

OSStatus IEffectAU::SetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32 dataSize, const void* data)
{
  Trace(__func__, __LINE__, "(%d:%s):(%d:%s):%d", propertyID, AUPropertyStr(propertyID), scope,
        AUScopeStr(scope), element);
  InformListeners(propertyID, scope);
  switch (propertyID)
  {
  case kAudioUnitProperty_MakeConnection:
    return MakeConnection(scope, Load<AudioUnitConnection>(data));
  case kAudioUnitProperty_SampleRate:
    SetSampleRate(Load<Float64>(data));
    Reset();
    return noErr;
  case kAudioUnitProperty_StreamFormat:
    return SetStreamFormat(scope, element, Load<AudioStreamBasicDescription>(data));
  case kAudioUnitProperty_MaximumFramesPerSlice:
    SetBlockSize(static_cast<int>(Load<UInt32>(data)));
    Reset();
    return noErr;
  case kAudioUnitProperty_BypassEffect:
    SetBypass(Load<UInt32>(data) != 0);
    return noErr;
  case kAudioUnitProperty_SetRenderCallback:
    return SetInputRenderCallback(scope, element, Load<AURenderCallbackStruct>(data));
  case kAudioUnitProperty_HostCallbacks:
    if (scope != kAudioUnitScope_Global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    // An older host's record is shorter: copy only what it gave, the rest stays null.
    mHostCallbackInfo = HostCallbackInfo{};
    std::memcpy(&mHostCallbackInfo, data,
                std::min<std::size_t>(dataSize, sizeof(HostCallbackInfo)));
    return noErr;
  case kAudioUnitProperty_OfflineRender:
    mRendersOffline.store(Load<UInt32>(data) != 0, std::memory_order_relaxed);
    return noErr;
  default:
    return kAudioUnitErr_InvalidProperty;
  }
}

void IEffectAU::SetBypass(bool bypassed)
{
  mBypassed.store(bypassed, std::memory_order_relaxed);
  OnActivate(!bypassed);
  Reset();
}
