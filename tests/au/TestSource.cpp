// An upstream unit written directly on the component entry, without the adapter, as another
// vendor's unit would be. It renders channel j, frame i as (j + 1) * 1000 + i into the buffers
// it is given, or into its own where a data pointer is null. Parameters: 0 "no fast dispatch"
// (1 refuses its render function), 1 "fail" (a non-zero value is answered by every render),
// 2 the number of renders so far (read only). Its output format follows StreamFormat sets.
#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// State of one open instance, created on open and deleted on close. The atomics let parameters
// change on one thread while another renders.
struct Source
{
  UInt32 channels = 2;
  std::atomic<bool> noFast{false};
  std::atomic<int> fail{0};
  std::atomic<int> renders{0};
  // Room for 8 channels of 4096 frames; the limits in Render must stay within this.
  std::vector<float> own = std::vector<float>(8 * 4096);
};

// Argument 0 is read from slot 1, argument 1 from slot 2, and so on. Copying the bytes keeps a
// float's bit pattern instead of converting the slot's integer, so T must match the type the
// caller passed.
template <typename T> T Arg(const ComponentParameters* params, int idx)
{
  T value;
  std::memcpy(&value, &params->params[idx + 1], sizeof(T));
  return value;
}

// Has the signature of AudioUnitRenderProc, so the render selector and fast dispatch share this
// function and count in the same place.
OSStatus Render(void* storage, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                UInt32 frames, AudioBufferList* list)
{
  auto* source = static_cast<Source*>(storage);
  // Counted before the failure check, so refused renders are included.
  ++source->renders;
  if (const int fail = source->fail.load())
  {
    // Leaves the buffer list untouched.
    return fail;
  }
  // Channels past the eighth, and frames past 4096 below, are not written.
  for (UInt32 j = 0; j < list->mNumberBuffers && j < 8; ++j)
  {
    AudioBuffer& buffer = list->mBuffers[j];
    if (!buffer.mData)
    {
      // Channel 2 starts at float 8192. The caller receives a pointer into this instance,
      // overwritten by a later render that uses it and gone once the unit closes.
      buffer.mData = source->own.data() + j * 4096;
    }
    auto* data = static_cast<float*>(buffer.mData);
    for (UInt32 i = 0; i < frames && i < 4096; ++i)
    {
      // Channel 1, frame 5 gives 2005.
      data[i] = static_cast<float>((j + 1) * 1000 + i);
    }
  }
  return noErr;
}

// Answers both the info and the get selector: null data asks for the size alone. On an unknown
// property neither data nor size is touched.
OSStatus GetProperty(Source* source, AudioUnitPropertyID id, AudioUnitScope scope,
                     AudioUnitElement element, void* data, UInt32* size)
{
  if (id == kAudioUnitProperty_StreamFormat && scope == kAudioUnitScope_Output && element == 0)
  {
    if (data)
    {
      AudioStreamBasicDescription desc;
      // Only the channel count follows a format set; the rate reported is 48000 regardless.
      FillOutASBDForLPCM(desc, 48000.0, source->channels, 32, 32, true, false, true);
      std::memcpy(data, &desc, sizeof(desc));
    }
    *size = sizeof(AudioStreamBasicDescription);
    return noErr;
  }
  // The element names the selector whose function is wanted. With noFast set this falls through to
  // the error, leaving the host the render selector.
  if (id == kAudioUnitProperty_FastDispatch && element == kAudioUnitRenderSelect &&
      !source->noFast.load())
  {
    if (data)
    {
      *static_cast<AudioUnitRenderProc*>(data) = &Render;
    }
    *size = sizeof(AudioUnitRenderProc);
    return noErr;
  }
  return kAudioUnitErr_InvalidProperty;
}
} // namespace

extern "C" __attribute__((visibility("default"))) ComponentResult
AUTestSource_Entry(ComponentParameters* params, void* storage)
{
  auto* source = static_cast<Source*>(storage);
  switch (params->what)
  {
  case kComponentOpenSelect:
  {
    const auto instance = Arg<ComponentInstance>(params, 0);
    // The Component Manager passes this pointer back as storage on later calls. The cast to Handle
    // only satisfies the API's type.
    SetComponentInstanceStorage(instance, reinterpret_cast<Handle>(new Source));
    return noErr;
  }
  case kComponentCloseSelect:
    delete source;
    return noErr;
  // Nothing to prepare or release, as the buffers exist from open to close.
  case kAudioUnitInitializeSelect:
  case kAudioUnitUninitializeSelect:
    return noErr;
  case kAudioUnitGetPropertyInfoSelect:
  {
    // Stays 0, and is reported as 0, when the property is unknown.
    UInt32 size = 0;
    const OSStatus result = GetProperty(source, Arg<UInt32>(params, 0), Arg<UInt32>(params, 1),
                                        Arg<UInt32>(params, 2), nullptr, &size);
    if (auto* outSize = Arg<UInt32*>(params, 3))
    {
      *outSize = size;
    }
    return result;
  }
  case kAudioUnitGetPropertySelect:
    return GetProperty(source, Arg<UInt32>(params, 0), Arg<UInt32>(params, 1),
                       Arg<UInt32>(params, 2), Arg<void*>(params, 3), Arg<UInt32*>(params, 4));
  // Scope and element are not looked at, so a StreamFormat set on any of them changes the channel
  // count. Other properties, such as the maximum frames or a render callback, are refused.
  case kAudioUnitSetPropertySelect:
    if (Arg<UInt32>(params, 0) == kAudioUnitProperty_StreamFormat)
    {
      source->channels =
          static_cast<const AudioStreamBasicDescription*>(Arg<const void*>(params, 3))
              ->mChannelsPerFrame;
      return noErr;
    }
    return kAudioUnitErr_InvalidProperty;
  case kAudioUnitGetParameterSelect:
  {
    // Arguments 1 and 2 are scope and element, ignored here and in the set case.
    auto* value = Arg<AudioUnitParameterValue*>(params, 3);
    switch (Arg<UInt32>(params, 0))
    {
    case 0:
      *value = source->noFast.load() ? 1.f : 0.f;
      return noErr;
    case 1:
      *value = static_cast<float>(source->fail.load());
      return noErr;
    case 2:
      *value = static_cast<float>(source->renders.load());
      return noErr;
    default:
      return kAudioUnitErr_InvalidParameter;
    }
  }
  case kAudioUnitSetParameterSelect:
  {
    const auto value = Arg<AudioUnitParameterValue>(params, 3);
    switch (Arg<UInt32>(params, 0))
    {
    case 0:
      source->noFast = value != 0.f;
      return noErr;
    case 1:
      // The fraction is dropped, so 0.5 becomes 0 and renders keep succeeding, while -50 is
      // returned as status -50.
      source->fail = static_cast<int>(value);
      return noErr;
    // Parameter 2, the render count, also ends here, which makes it read only.
    default:
      return kAudioUnitErr_InvalidParameter;
    }
  }
  case kAudioUnitRenderSelect:
    return Render(source, Arg<AudioUnitRenderActionFlags*>(params, 0),
                  Arg<const AudioTimeStamp*>(params, 1), Arg<UInt32>(params, 2),
                  Arg<UInt32>(params, 3), Arg<AudioBufferList*>(params, 4));
  default:
    return badComponentSelector;
  }
}
