// The AudioComponent door: the plug-in interface a host gets from the bundle's factory function
// (AudioUnit/AudioComponent.h). Open and Close create and destroy the unit as the open and
// close selectors do; every other method packs its arguments as the Component Manager does and
// enters IEffectAUEntry, so both doors share one behaviour, one lock and one set of answers. No
// exception leaves it.
#include "au/IEffectAU.h"
#include "core/HostBoundary.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace
{

// One instance as the host holds it: the interface comes first, so the host's `self` (a pointer
// to the interface) is a pointer to the whole record.
struct PlugInInstance
{
  AudioComponentPlugInInterface mInterface;
  ComponentInstance mInstance = nullptr;
  IEffectAU* mPlug = nullptr; // null until Open succeeds
};
static_assert(std::is_standard_layout_v<PlugInInstance> &&
              offsetof(PlugInInstance, mInterface) == 0);

// A ComponentParameters block as the entry reads it: the instance in word 0, then one word per
// argument, each value in the low bytes of its word.
template <std::size_t kArguments> class ParameterBlock
{
public:
  template <class... Args> ParameterBlock(ComponentInstance instance, SInt16 selector, Args... args)
  {
    auto* params = new (mStorage) ComponentParameters{};
    params->paramSize = static_cast<UInt8>(kArguments * sizeof(long));
    params->what = selector;
    std::size_t word = offsetof(ComponentParameters, params);
    for (const auto& [value, size] :
         {std::pair<const void*, std::size_t>{&instance, sizeof instance},
          std::pair<const void*, std::size_t>{&args, sizeof args}...})
    {
      std::memcpy(mStorage + word, value, size);
      word += sizeof(long);
    }
  }
  ComponentParameters* Get()
  {
    return std::launder(reinterpret_cast<ComponentParameters*>(mStorage));
  }

private:
  alignas(ComponentParameters) unsigned char mStorage[offsetof(ComponentParameters, params) +
                                                      (1 + kArguments) * sizeof(long)] = {};
};

// IEffectAUEntry keeps every exception from the host.
template <SInt16 kSelector, class... Args> OSStatus Method(void* self, Args... args)
{
  auto* unit = static_cast<PlugInInstance*>(self);
  if (!unit) return kAudio_ParamError;
  if (!unit->mPlug) return badComponentInstance;
  ParameterBlock<sizeof...(Args)> block(unit->mInstance, kSelector, args...);
  return IEffectAU::IEffectAUEntry(block.Get(), unit->mPlug);
}

template <class F> AudioComponentMethod AsMethod(F* method)
{
  return reinterpret_cast<AudioComponentMethod>(reinterpret_cast<void (*)()>(method));
}

// One method per selector the entry answers, typed as the AudioUnit... and MusicDevice... call of
// that selector after its unit; null for every other selector.
AudioComponentMethod Lookup(SInt16 selector)
{
#define TOVRIX_METHOD(select, ...)                                                                 \
  case select:                                                                                     \
    return AsMethod(&Method<select __VA_OPT__(, ) __VA_ARGS__>)
  switch (selector)
  {
    TOVRIX_METHOD(kAudioUnitInitializeSelect);
    TOVRIX_METHOD(kAudioUnitUninitializeSelect);
    TOVRIX_METHOD(kAudioUnitGetPropertyInfoSelect, AudioUnitPropertyID, AudioUnitScope,
                  AudioUnitElement, UInt32*, Boolean*);
    TOVRIX_METHOD(kAudioUnitGetPropertySelect, AudioUnitPropertyID, AudioUnitScope,
                  AudioUnitElement, void*, UInt32*);
    TOVRIX_METHOD(kAudioUnitSetPropertySelect, AudioUnitPropertyID, AudioUnitScope,
                  AudioUnitElement, const void*, UInt32);
    TOVRIX_METHOD(kAudioUnitGetParameterSelect, AudioUnitParameterID, AudioUnitScope,
                  AudioUnitElement, AudioUnitParameterValue*);
    TOVRIX_METHOD(kAudioUnitSetParameterSelect, AudioUnitParameterID, AudioUnitScope,
                  AudioUnitElement, AudioUnitParameterValue, UInt32);
    TOVRIX_METHOD(kAudioUnitScheduleParametersSelect, const AudioUnitParameterEvent*, UInt32);
    TOVRIX_METHOD(kAudioUnitRenderSelect, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                  UInt32, UInt32, AudioBufferList*);
    TOVRIX_METHOD(kAudioUnitResetSelect, AudioUnitScope, AudioUnitElement);
    TOVRIX_METHOD(kAudioUnitAddPropertyListenerSelect, AudioUnitPropertyID,
                  AudioUnitPropertyListenerProc, void*);
    TOVRIX_METHOD(kAudioUnitRemovePropertyListenerSelect, AudioUnitPropertyID,
                  AudioUnitPropertyListenerProc);
    TOVRIX_METHOD(kAudioUnitRemovePropertyListenerWithUserDataSelect, AudioUnitPropertyID,
                  AudioUnitPropertyListenerProc, void*);
    TOVRIX_METHOD(kAudioUnitAddRenderNotifySelect, AURenderCallback, void*);
    TOVRIX_METHOD(kAudioUnitRemoveRenderNotifySelect, AURenderCallback, void*);
    TOVRIX_METHOD(kMusicDeviceMIDIEventSelect, UInt32, UInt32, UInt32, UInt32);
    TOVRIX_METHOD(kMusicDeviceSysExSelect, const UInt8*, UInt32);
    TOVRIX_METHOD(kMusicDevicePrepareInstrumentSelect, MusicDeviceInstrumentID);
    TOVRIX_METHOD(kMusicDeviceReleaseInstrumentSelect, MusicDeviceInstrumentID);
    TOVRIX_METHOD(kMusicDeviceStartNoteSelect, MusicDeviceInstrumentID, MusicDeviceGroupID,
                  NoteInstanceID*, UInt32, const MusicDeviceNoteParams*);
    TOVRIX_METHOD(kMusicDeviceStopNoteSelect, MusicDeviceGroupID, NoteInstanceID, UInt32);
  default:
    return nullptr;
  }
#undef TOVRIX_METHOD
}

OSStatus Open(void* self, AudioComponentInstance instance)
{
  auto* unit = static_cast<PlugInInstance*>(self);
  if (!unit || !instance || unit->mPlug) return kAudio_ParamError;
  return CatchForHost<OSStatus>(__func__, kAudio_MemFullError, kAudio_ParamError,
                                [&]
                                {
                                  unit->mPlug = IEffectAU::OpenInstance(instance);
                                  unit->mInstance = instance;
                                  return OSStatus{noErr};
                                });
}

// Releases the interface too: the host does not use it after Close.
OSStatus Close(void* self)
{
  auto* unit = static_cast<PlugInInstance*>(self);
  if (!unit) return kAudio_ParamError;
  const OSStatus result = CatchForHost<OSStatus>(__func__, kAudio_MemFullError, kAudio_ParamError,
                                                 [&]
                                                 {
                                                   IEffectAU::CloseInstance(unit->mPlug);
                                                   return OSStatus{noErr};
                                                 });
  delete unit;
  return result;
}

} // namespace

AudioComponentPlugInInterface* IEffectAU::IEffectAUFactory(const AudioComponentDescription* desc,
                                                           const IEffectDescription& description)
{
  if (!desc || desc->componentType != static_cast<OSType>(description.mAU.mComponentType) ||
      desc->componentSubType != static_cast<OSType>(description.mUniqueID) ||
      desc->componentManufacturer != static_cast<OSType>(description.mMfrID))
    return nullptr;
  auto* unit = new (std::nothrow) PlugInInstance{{Open, Close, Lookup, nullptr}};
  return unit ? &unit->mInterface : nullptr;
}
