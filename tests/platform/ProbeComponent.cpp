// A component that records each call's parameter block and answers as an Audio Unit would:
// noErr for the selectors it knows, badComponentSelector for the others. Its one parameter
// (kProbeParameter) is stored, read back, and announced with AUEventListenerNotify when set.
#include "ProbeState.h"

#include <AudioToolbox/AudioToolbox.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

// Kept outside ProbeState because closing deletes the state; a test can still read here what
// happened after the instance is gone.
ProbeCloseLog closeLog;

// One list serves two answers, the can-do query and the default case of ProbeEntry, so a selector
// added here is both claimed and answered with noErr.
constexpr SInt16 kKnownSelectors[] = {
    kComponentOpenSelect,
    kComponentCloseSelect,
    kComponentCanDoSelect,
    kComponentVersionSelect,
    kAudioUnitInitializeSelect,
    kAudioUnitUninitializeSelect,
    kAudioUnitGetPropertyInfoSelect,
    kAudioUnitGetPropertySelect,
    kAudioUnitSetPropertySelect,
    kAudioUnitGetParameterSelect,
    kAudioUnitSetParameterSelect,
    kAudioUnitResetSelect,
    kAudioUnitAddPropertyListenerSelect,
    kAudioUnitRemovePropertyListenerSelect,
    kAudioUnitRenderSelect,
    kAudioUnitAddRenderNotifySelect,
    kAudioUnitRemoveRenderNotifySelect,
    kAudioUnitScheduleParametersSelect,
    kAudioUnitRemovePropertyListenerWithUserDataSelect,
    kMusicDeviceMIDIEventSelect,
    kMusicDeviceSysExSelect,
    kMusicDevicePrepareInstrumentSelect,
    kMusicDeviceReleaseInstrumentSelect,
    kMusicDeviceStartNoteSelect,
    kMusicDeviceStopNoteSelect,
    kAudioUnitCarbonViewCreateSelect,
};

bool known(long selector)
{
  return std::find(std::begin(kKnownSelectors), std::end(kKnownSelectors), selector) !=
         std::end(kKnownSelectors);
}

// Slot 0 comes before the arguments, which the handlers read from words[1] on, so one word more
// than paramSize covers is copied. With 8-byte longs a paramSize of 32 gives 1 + 4 = 5 words. The
// cap of 8 is the size of ProbeCall::words; slots not copied stay zero.
ProbeCall record(const ComponentParameters* params, void* storage)
{
  ProbeCall call;
  call.what = params->what;
  call.paramSize = params->paramSize;
  const size_t words = std::min<size_t>(1 + params->paramSize / sizeof(long), 8);
  std::memcpy(call.words, params->params, words * sizeof(long));
  call.storage = storage;
  return call;
}

// The word carries the float's bit pattern, not its number, so the bytes are copied. A cast would
// turn the bits of 1.0, 0x3F800000, into 1065353216.0.
Float32 floatWord(long word)
{
  Float32 value;
  std::memcpy(&value, &word, sizeof value);
  return value;
}

// Both entries end here. The storage address is logged for comparison only, since the state behind
// it is deleted in the next step; a null storage is counted too, and deleting it does nothing.
ComponentResult closeProbe(void* storage)
{
  ++closeLog.closes;
  closeLog.lastStorage = storage;
  delete static_cast<ProbeState*>(storage);
  return noErr;
}

} // namespace

extern "C"
{

  __attribute__((visibility("default"))) const ProbeCloseLog* ProbeCloses()
  {
    return &closeLog;
  }

  __attribute__((visibility("default"))) ComponentResult ProbeEntry(ComponentParameters* params,
                                                                    void* storage)
  {
    if (params->what == kComponentOpenSelect)
    {
      // No state exists before the open call, so it is made here and handed to the instance as its
      // storage. Later calls get it back through their storage argument, and closeProbe deletes
      // it.
      auto* state = new ProbeState;
      state->self = reinterpret_cast<ComponentInstance>(params->params[1]);
      state->open = record(params, storage);
      SetComponentInstanceStorage(state->self, reinterpret_cast<Handle>(state));
      return noErr;
    }
    // Close is taken out before the recording below, because the state is freed by it. It
    // therefore shows up in closeLog and not in calls or last.
    if (params->what == kComponentCloseSelect) return closeProbe(storage);

    auto* state = static_cast<ProbeState*>(storage);
    // Recording comes before the dispatch, so calls with an unknown selector or a refused
    // parameter are seen as well.
    state->last = record(params, storage);
    ++state->calls;
    const long* words = params->params;
    switch (params->what)
    {
    case kComponentCanDoSelect:
      return known(static_cast<SInt16>(words[1])) ? 1 : 0;
    case kComponentVersionSelect:
      return kProbeVersion;
    // Here words[4] is the address the answer is written to; in the set call the same slot holds
    // the bits of the value itself.
    case kAudioUnitGetParameterSelect:
      *reinterpret_cast<AudioUnitParameterValue*>(words[4]) = state->value;
      return noErr;
    case kAudioUnitSetParameterSelect:
    {
      // The id is checked before anything is stored, so a refused call leaves the value as it was
      // and sends no event.
      if (static_cast<AudioUnitParameterID>(words[1]) != kProbeParameter)
        return kAudioUnitErr_InvalidParameter;
      state->value = floatWord(words[4]);
      AudioUnitEvent event{};
      event.mEventType = kAudioUnitEvent_ParameterValueChange;
      event.mArgument.mParameter = {state->self, kProbeParameter,
                                    static_cast<AudioUnitScope>(words[2]),
                                    static_cast<AudioUnitElement>(words[3])};
      // The value is already stored, so a listener that reads the parameter back during this call
      // gets the new one. No sending listener or object is named, so none is passed over as the
      // origin of the change.
      AUEventListenerNotify(nullptr, nullptr, &event);
      return noErr;
    }
    default:
      return known(params->what) ? ComponentResult{noErr} : ComponentResult{badComponentSelector};
    }
  }

  // An entry whose open fails after setting its storage, so that the close that follows frees it.
  __attribute__((visibility("default"))) ComponentResult
  ProbeFailingEntry(ComponentParameters* params, void* storage)
  {
    if (params->what == kComponentOpenSelect)
    {
      // The storage is set although the open is about to fail. From here on the instance holds the
      // only pointer to the new state, and the close call frees it.
      SetComponentInstanceStorage(reinterpret_cast<ComponentInstance>(params->params[1]),
                                  reinterpret_cast<Handle>(new ProbeState));
      return kProbeOpenFailure;
    }
    if (params->what == kComponentCloseSelect) return closeProbe(storage);
    return badComponentSelector;
  }
}
