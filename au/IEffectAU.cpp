/*
 * Answers the host's Component Manager calls for one Audio Unit instance. IEffectAUEntry wraps
 * Entry in an exception guard; Entry handles open and close itself and passes other selectors,
 * under mMutex, to Dispatch, which unpacks the argument words and calls the matching method. The
 * parameter functions can also be called directly by the host and take the same lock themselves.
 * Changes to the render notifications or the block size end in PublishRenderPlan, since the render
 * works from that plan. In the other direction the plug-in reaches the host through property
 * listeners, Audio Unit events and the callbacks in mHostCallbackInfo.
 */
#include "au/IEffectAU.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "au/cf/CFStrings.h"
#include "core/HostBoundary.h"
#include "core/Log.h"

namespace
{
// The Component Manager passes the instance in word 0 and the call's arguments from word 1 on,
// one word each, every value in the low bytes of its word.
template <typename T> T Arg(const ComponentParameters* params, int idx)
{
  // A type wider than a word would read into the next argument, so it is refused at compile time.
  // Copying bytes rather than casting matters for floats: the word holds the bit pattern of an
  // AudioUnitParameterValue, which an integer conversion would turn into a different number.
  // Arg(params, 0) reads word 1.
  static_assert(sizeof(T) <= sizeof(params->params[0]));
  T value;
  std::memcpy(&value, &params->params[idx + 1], sizeof(T));
  return value;
}

bool CanDo(int selector)
{
  switch (selector)
  {
  case kAudioUnitInitializeSelect:
  case kAudioUnitUninitializeSelect:
  case kAudioUnitGetPropertyInfoSelect:
  case kAudioUnitGetPropertySelect:
  case kAudioUnitSetPropertySelect:
  case kAudioUnitGetParameterSelect:
  case kAudioUnitSetParameterSelect:
  case kAudioUnitResetSelect:
  case kAudioUnitAddPropertyListenerSelect:
  case kAudioUnitRemovePropertyListenerSelect:
  case kAudioUnitRenderSelect:
  case kAudioUnitAddRenderNotifySelect:
  case kAudioUnitRemoveRenderNotifySelect:
  case kAudioUnitScheduleParametersSelect:
    return true;
  default:
    return false;
  }
}
} // namespace

IEffectAU::IEffectAU(IEffectInstanceInfo instanceInfo, int nParams, const char* channelIOStr,
                     int nPresets, const char* effectName, const char* productName,
                     const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency,
                     bool flag, bool stateAsChunk, bool isInstrument, int nSidechainChannels)
    : IEffectBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion,
                  uniqueID, mfrID, latency, flag, stateAsChunk, isInstrument, kAPIAU)
{
  Trace(__func__, __LINE__, "%s", effectName);
  // A constructor that throws runs no destructor: what it made so far is deleted here.
  try
  {
    mBundleIdentifier.Set(instanceInfo.mBundleIdentifier.Get());
    mViewClassName.Set(instanceInfo.mViewClassName.Get());
    // The order matters: SetBlockSize ends by publishing a render plan, which describes the buses
    // and their connections, so both must exist by then. Virtual calls made here reach IEffectAU's
    // own versions, because the derived plug-in is not built yet.
    BuildBuses(nSidechainChannels);
    AssessInputConnections();
    SetBlockSize(1024);
  }
  catch (...)
  {
    DeleteOwned();
    throw;
  }
}

IEffectAU::IEffectAU(IEffectInstanceInfo instanceInfo, const IEffectDescription& description)
    : IEffectAU(std::move(instanceInfo), description.mNParams, description.mChannelIOStr,
                description.mNPresets, description.mEffectName, description.mProductName,
                description.mMfrName, description.mVersion, description.mUniqueID,
                description.mMfrID, description.mLatency, false, description.mStateAsChunk,
                description.mIsInstrument, description.mAU.mSidechainChannels)
{
}

IEffectAU::~IEffectAU()
{
  DeleteOwned();
}

void IEffectAU::DeleteOwned()
{
  mListeners.Empty(true);
  mInConnections.Empty(true);
  mOutputBuses.Empty(true);
  mInputBuses.Empty(true);
  mRenderNotifiers.Empty(true);
}

IEffectAU* IEffectAU::OpenInstance(ComponentInstance instance)
{
  // The unique_ptr owns the object through the setup calls, so a throw in one of them deletes it
  // and the instance gets no storage. After release the instance's storage holds the object, which
  // later calls receive as `storage` and CloseInstance deletes.
  std::unique_ptr<IEffectAU> created = MakePlug();
  created->HostSpecificInit();
  created->PruneUninitializedPresets();
  created->mComponentInstance = instance;
  IEffectAU* owned = created.release();
  SetComponentInstanceStorage(owned->mComponentInstance, reinterpret_cast<Handle>(owned));
  return owned;
}

void IEffectAU::CloseInstance(IEffectAU* plug)
{
  if (plug)
  {
    plug->ClearConnections();
    delete plug;
  }
}

ComponentResult IEffectAU::IEffectAUEntry(ComponentParameters* params, void* storage)
{
  return CatchForHost<ComponentResult>(__func__, memFullErr, kAudio_ParamError,
                                       [&] { return Entry(params, storage); });
}

ComponentResult IEffectAU::Entry(ComponentParameters* params, void* storage)
{
  const SInt16 select = params->what;
  Trace(__func__, __LINE__, "(%d:%s)", select, AUSelectStr(select));
  auto* plug = static_cast<IEffectAU*>(storage);

  // Open is handled before the null check because the instance has no storage yet. Close stays
  // outside the lock because mMutex is a member of the object being deleted: a Lock held here
  // would unlock a destroyed mutex on return.
  if (select == kComponentOpenSelect)
  {
    OpenInstance(Arg<ComponentInstance>(params, 0));
    return noErr;
  }
  if (select == kComponentCloseSelect)
  {
    CloseInstance(plug);
    return noErr;
  }
  if (!plug)
  {
    return badComponentInstance;
  }

  Mutex::Lock lock(plug->mMutex);
  return plug->Dispatch(select, params);
}

ComponentResult IEffectAU::Dispatch(SInt16 selector, ComponentParameters* params)
{
  switch (selector)
  {
  case kComponentCanDoSelect:
    return CanDo(Arg<SInt16>(params, 0)) ? 1 : 0;
  case kComponentVersionSelect:
    return GetEffectVersion(false);
  case kAudioUnitInitializeSelect:
    return Initialize();
  case kAudioUnitUninitializeSelect:
    mIsActive = false;
    OnActivate(false);
    return noErr;
  case kAudioUnitGetPropertyInfoSelect:
  {
    UInt32 localSize = 0;
    Boolean localWritable = false;
    // Both result pointers are optional. A null one is replaced by a local, so GetProperty always
    // has somewhere to write. The null data argument marks the call as a question about size and
    // writability, with no value to copy.
    UInt32* dataSize = Arg<UInt32*>(params, 3);
    Boolean* writable = Arg<Boolean*>(params, 4);
    if (!dataSize)
    {
      dataSize = &localSize;
    }
    if (!writable)
    {
      writable = &localWritable;
    }
    *writable = false;
    return GetProperty(Arg<AudioUnitPropertyID>(params, 0), Arg<AudioUnitScope>(params, 1),
                       Arg<AudioUnitElement>(params, 2), dataSize, writable, nullptr);
  }
  case kAudioUnitGetPropertySelect:
  {
    Boolean writable = false;
    UInt32* dataSize = Arg<UInt32*>(params, 4);
    void* data = Arg<void*>(params, 3);
    UInt32 localSize = 0;
    // Without its size a get does not know the room it has.
    if (data && !dataSize)
    {
      return kAudio_ParamError;
    }
    // With data null the call only asks for the size, so a missing size pointer is allowed and
    // localSize takes the answer.
    return GetProperty(Arg<AudioUnitPropertyID>(params, 0), Arg<AudioUnitScope>(params, 1),
                       Arg<AudioUnitElement>(params, 2), dataSize ? dataSize : &localSize,
                       &writable, data);
  }
  case kAudioUnitSetPropertySelect:
    return SetProperty(Arg<AudioUnitPropertyID>(params, 0), Arg<AudioUnitScope>(params, 1),
                       Arg<AudioUnitElement>(params, 2), Arg<UInt32>(params, 4),
                       Arg<const void*>(params, 3));
  case kAudioUnitGetParameterSelect:
    return GetParamProc(this, Arg<AudioUnitParameterID>(params, 0), Arg<AudioUnitScope>(params, 1),
                        Arg<AudioUnitElement>(params, 2), Arg<AudioUnitParameterValue*>(params, 3));
  case kAudioUnitSetParameterSelect:
    return SetParamProc(this, Arg<AudioUnitParameterID>(params, 0), Arg<AudioUnitScope>(params, 1),
                        Arg<AudioUnitElement>(params, 2), Arg<AudioUnitParameterValue>(params, 3),
                        Arg<UInt32>(params, 4));
  case kAudioUnitResetSelect:
    Reset();
    return noErr;
  case kAudioUnitAddPropertyListenerSelect:
    AddPropertyListener(Arg<AudioUnitPropertyID>(params, 0),
                        Arg<AudioUnitPropertyListenerProc>(params, 1), Arg<void*>(params, 2));
    return noErr;
  case kAudioUnitRemovePropertyListenerSelect:
    RemovePropertyListener(Arg<AudioUnitPropertyID>(params, 0),
                           Arg<AudioUnitPropertyListenerProc>(params, 1), false, nullptr);
    return noErr;
  case kAudioUnitRemovePropertyListenerWithUserDataSelect:
    RemovePropertyListener(Arg<AudioUnitPropertyID>(params, 0),
                           Arg<AudioUnitPropertyListenerProc>(params, 1), true,
                           Arg<void*>(params, 2));
    return noErr;
  case kAudioUnitRenderSelect:
    return RenderProc(this, Arg<AudioUnitRenderActionFlags*>(params, 0),
                      Arg<const AudioTimeStamp*>(params, 1), Arg<UInt32>(params, 2),
                      Arg<UInt32>(params, 3), Arg<AudioBufferList*>(params, 4));
  case kAudioUnitAddRenderNotifySelect:
    // The list owns the new record. The render reads notifiers from the published plan and not
    // from this list, so without the publish it would go on using the old set.
    mRenderNotifiers.Add(
        new AURenderCallbackStruct{Arg<AURenderCallback>(params, 0), Arg<void*>(params, 1)});
    PublishRenderPlan();
    return noErr;
  case kAudioUnitRemoveRenderNotifySelect:
  {
    const AURenderCallback fn = Arg<AURenderCallback>(params, 0);
    for (int i = 0; i < mRenderNotifiers.GetSize(); ++i)
    {
      if (mRenderNotifiers.Get(i)->inputProc == fn)
      {
        mRenderNotifiers.Delete(i, true);
        PublishRenderPlan();
        break;
      }
    }
    return noErr;
  }
  case kAudioUnitScheduleParametersSelect:
    return ScheduleParameters(Arg<const AudioUnitParameterEvent*>(params, 0),
                              Arg<UInt32>(params, 1));
  case kMusicDeviceMIDIEventSelect:
  {
    // The host sends status, data 1, data 2 and then the frame offset, while IMidiMsg takes the
    // offset first. The casts keep the low byte of each 32-bit argument, so 0x190 would become
    // 0x90.
    IMidiMsg msg(static_cast<int>(Arg<UInt32>(params, 3)),
                 static_cast<std::uint8_t>(Arg<UInt32>(params, 0)),
                 static_cast<std::uint8_t>(Arg<UInt32>(params, 1)),
                 static_cast<std::uint8_t>(Arg<UInt32>(params, 2)));
    ProcessMidiMsg(&msg);
    return noErr;
  }
  case kMusicDeviceSysExSelect:
  {
    // A null pointer is refused only together with a length above zero; null with length 0 goes on
    // as an empty message.
    if (!Arg<const UInt8*>(params, 0) && Arg<UInt32>(params, 1) > 0)
    {
      return kAudio_ParamError;
    }
    ISysEx sysex(0, Arg<const UInt8*>(params, 0), static_cast<int>(Arg<UInt32>(params, 1)));
    ProcessSysEx(&sysex);
    return noErr;
  }
  case kMusicDevicePrepareInstrumentSelect:
  case kMusicDeviceReleaseInstrumentSelect:
    return noErr;
  case kMusicDeviceStartNoteSelect:
    // Arguments 0 and 1 of a start-note call, the instrument and the group, are not read.
    // StartNote dereferences both pointers checked here, so neither may be null.
    if (!Arg<NoteInstanceID*>(params, 2) || !Arg<const MusicDeviceNoteParams*>(params, 4))
    {
      return kAudio_ParamError;
    }
    StartNote(Arg<NoteInstanceID*>(params, 2), Arg<UInt32>(params, 3),
              Arg<const MusicDeviceNoteParams*>(params, 4));
    return noErr;
  case kMusicDeviceStopNoteSelect:
    StopNote(Arg<NoteInstanceID>(params, 1), Arg<UInt32>(params, 2));
    return noErr;
  default:
    return badComponentSelector;
  }
}

ComponentResult IEffectAU::Initialize()
{
  // A channel setup that matches no configuration ends the call here: mIsActive keeps its value
  // and neither OnParamReset nor OnActivate runs. On success the parameters come before
  // OnActivate(true), so the plug-in has been told its values when it is activated.
  if (!CheckLegalIO())
  {
    return badComponentSelector;
  }
  mIsActive = true;
  OnParamReset();
  OnActivate(true);
  return noErr;
}

IParam* IEffectAU::ParamForID(AudioUnitParameterID paramID)
{
  // The comparison is made unsigned, before the cast to int, so an ID such as 0xFFFFFFFF is
  // refused and cannot turn into index -1. With 8 parameters, 7 gives the last one and 8 gives
  // null.
  return paramID < static_cast<UInt32>(NParams()) ? GetParam(static_cast<int>(paramID)) : nullptr;
}

// Shared path of GetParamProc and SetParamProc. The checks of storage and scope come first,
// without the lock. The lock and the body sit inside the guarded lambda, so an exception from body
// unwinds and frees the mutex before CatchForHost turns it into a status.
template <class F>
OSStatus IEffectAU::ParamProc(const char* entryPoint, void* plug, AudioUnitParameterID paramID,
                              AudioUnitScope scope, F&& body)
{
  auto* self = static_cast<IEffectAU*>(plug);
  if (!self)
  {
    return kAudio_ParamError;
  }
  if (scope != kAudioUnitScope_Global)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  return CatchForHost<OSStatus>(entryPoint, kAudio_MemFullError, kAudio_ParamError,
                                [&]() -> OSStatus
                                {
                                  Mutex::Lock lock(self->mMutex);
                                  IParam* param = self->ParamForID(paramID);
                                  if (!param)
                                  {
                                    return kAudioUnitErr_InvalidParameter;
                                  }
                                  body(*self, *param);
                                  return noErr;
                                });
}

OSStatus IEffectAU::GetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                                 AudioUnitElement element, AudioUnitParameterValue* value)
{
  Trace(__func__, __LINE__, "%d:(%d:%s):%d", paramID, scope, AUScopeStr(scope), element);
  if (!value)
  {
    return kAudio_ParamError;
  }
  return ParamProc(__func__, plug, paramID, scope,
                   [&](IEffectAU&, const IParam& param)
                   { *value = static_cast<AudioUnitParameterValue>(param.GetValue()); });
}

OSStatus IEffectAU::SetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                                 AudioUnitElement element, AudioUnitParameterValue value, UInt32)
{
  Trace(__func__, __LINE__, "%d:(%d:%s):%d", paramID, scope, AUScopeStr(scope), element);
  // A NaN is refused and changes nothing; the answer stays 0 as for every value of a known
  // parameter, as Audio Unit hosts expect of a set.
  return ParamProc(__func__, plug, paramID, scope,
                   [&](IEffectAU& self, const IParam&)
                   { self.SetParameterFromHost(static_cast<int>(paramID), value); });
}

// Applies immediate events in order and skips ramps. It stops at the first error and keeps what
// was set before: with A, a ramp, B with an unknown ID, then C, A is set, B's error is returned
// and C is not reached. Dispatch already holds mMutex here and ParamProc locks it again, so the
// mutex must allow a second lock by the same thread.
OSStatus IEffectAU::ScheduleParameters(const AudioUnitParameterEvent* events, UInt32 nEvents)
{
  if (!events && nEvents > 0)
  {
    return kAudio_ParamError;
  }
  for (UInt32 i = 0; i < nEvents; ++i)
  {
    const AudioUnitParameterEvent& event = events[i];
    if (event.eventType != kParameterEvent_Immediate)
    {
      continue;
    }
    const OSStatus result =
        SetParamProc(this, event.parameter, event.scope, event.element,
                     event.eventValues.immediate.value, event.eventValues.immediate.bufferOffset);
    if (result != noErr)
    {
      return result;
    }
  }
  return noErr;
}

void IEffectAU::AddPropertyListener(AudioUnitPropertyID propertyID,
                                    AudioUnitPropertyListenerProc fn, void* data)
{
  for (int i = 0; i < mListeners.GetSize(); ++i)
  {
    const ListenerEntry* entry = mListeners.Get(i);
    if (entry->mPropertyID == propertyID && entry->mListenerFn == fn)
    {
      return;
    }
  }
  mListeners.Add(new ListenerEntry{propertyID, fn, data});
}

void IEffectAU::RemovePropertyListener(AudioUnitPropertyID propertyID,
                                       AudioUnitPropertyListenerProc fn, bool matchData, void* data)
{
  for (int i = 0; i < mListeners.GetSize(); ++i)
  {
    const ListenerEntry* entry = mListeners.Get(i);
    if (entry->mPropertyID == propertyID && entry->mListenerFn == fn &&
        (!matchData || entry->mListenerData == data))
    {
      // Returning at once matters: `entry` points at the deleted record, and the list has changed
      // under the index.
      mListeners.Delete(i, true);
      return;
    }
  }
}

void IEffectAU::InformListeners(AudioUnitPropertyID propertyID, AudioUnitScope scope)
{
  for (int i = 0; i < mListeners.GetSize(); ++i)
  {
    const ListenerEntry* entry = mListeners.Get(i);
    if (entry->mPropertyID == propertyID)
    {
      entry->mListenerFn(entry->mListenerData, mComponentInstance, propertyID, scope, 0);
    }
  }
}

// The MIDI note number doubles as the note ID, so StopNote can build the note-off from the ID with
// no table of playing notes. A fractional pitch is cut down: 60.7 plays note 60 and returns ID 60.
// Two notes started at the same pitch therefore share one ID.
void IEffectAU::StartNote(NoteInstanceID* noteID, UInt32 offset,
                          const MusicDeviceNoteParams* noteParams)
{
  const int note = static_cast<int>(noteParams->mPitch);
  *noteID = static_cast<NoteInstanceID>(note);
  IMidiMsg msg;
  msg.MakeNoteOnMsg(note, static_cast<int>(noteParams->mVelocity), static_cast<int>(offset), 0);
  ProcessMidiMsg(&msg);
}

void IEffectAU::StopNote(NoteInstanceID noteID, UInt32 offset)
{
  IMidiMsg msg;
  msg.MakeNoteOffMsg(static_cast<int>(noteID), static_cast<int>(offset), 0);
  ProcessMidiMsg(&msg);
}

void SendAUEvent(AudioUnitEventType eventType, ComponentInstance instance, int idx)
{
  // The braces zero the fields not set below. The two nulls passed to AUEventListenerNotify name
  // no sending listener to leave out, so none is skipped.
  AudioUnitEvent event{};
  event.mEventType = eventType;
  event.mArgument.mParameter.mAudioUnit = instance;
  event.mArgument.mParameter.mParameterID = static_cast<AudioUnitParameterID>(idx);
  event.mArgument.mParameter.mScope = kAudioUnitScope_Global;
  event.mArgument.mParameter.mElement = 0;
  AUEventListenerNotify(nullptr, nullptr, &event);
}

void IEffectAU::BeginInformHostOfParamChange(int idx)
{
  Trace(__func__, __LINE__, "%d", idx);
  SendAUEvent(kAudioUnitEvent_BeginParameterChangeGesture, mComponentInstance, idx);
}

// The value is only traced: the event carries the parameter index, and a listener that wants the
// value reads it back from the unit.
void IEffectAU::InformHostOfParamChange(int idx, double normalizedValue)
{
  Trace(__func__, __LINE__, "%d:%f", idx, normalizedValue);
  SendAUEvent(kAudioUnitEvent_ParameterValueChange, mComponentInstance, idx);
}

void IEffectAU::EndInformHostOfParamChange(int idx)
{
  Trace(__func__, __LINE__, "%d", idx);
  SendAUEvent(kAudioUnitEvent_EndParameterChangeGesture, mComponentInstance, idx);
}

void IEffectAU::InformHostOfProgramChange()
{
  InformListeners(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global);
}

bool IEffectAU::IsRenderingOffline()
{
  return mRendersOffline.load(std::memory_order_relaxed);
}

int IEffectAU::GetSamplePos()
{
  if (!mHostCallbackInfo.transportStateProc)
  {
    return 0;
  }
  Boolean playing = false, changed = false, cycling = false;
  Float64 sample = 0.0, cycleStart = 0.0, cycleEnd = 0.0;
  mHostCallbackInfo.transportStateProc(mHostCallbackInfo.hostUserData, &playing, &changed, &sample,
                                       &cycling, &cycleStart, &cycleEnd);
  // Adding 0.5 before the truncating cast rounds to the nearest sample: 1000.6 becomes 1001. If
  // the host's function fails without writing, sample is still 0 and so is the result.
  return static_cast<int>(sample + 0.5);
}

double IEffectAU::GetTempo()
{
  if (mHostCallbackInfo.beatAndTempoProc)
  {
    Float64 beat = 0.0, tempo = 0.0;
    mHostCallbackInfo.beatAndTempoProc(mHostCallbackInfo.hostUserData, &beat, &tempo);
    // A zero or negative tempo is not stored, so the last good one is returned: with no report yet
    // that is 120, and after 96 followed by 0 it is still 96. The atomic lets different threads
    // share the value without the lock.
    if (tempo > 0.0)
    {
      mLastTempo.store(tempo, std::memory_order_relaxed);
    }
  }
  return mLastTempo.load(std::memory_order_relaxed);
}

void IEffectAU::GetTimeSig(int* numerator, int* denominator)
{
  // Without the host's function both outputs are left untouched, so callers must give them values
  // beforehand.
  if (!mHostCallbackInfo.musicalTimeLocationProc)
  {
    return;
  }
  UInt32 deltaToNextBeat = 0, den = 0;
  Float32 num = 0.f;
  Float64 downBeat = 0.0;
  mHostCallbackInfo.musicalTimeLocationProc(mHostCallbackInfo.hostUserData, &deltaToNextBeat, &num,
                                            &den, &downBeat);
  *numerator = static_cast<int>(num);
  *denominator = static_cast<int>(den);
}

// Fills timeInfo from whichever host functions are set and leaves the rest as the caller had it.
// The locals start at zero and tempo and positions are copied only when above zero, so a value the
// host did not write does not overwrite the caller's.
void IEffectAU::GetTime(ITimeInfo* timeInfo)
{
  const HostCallbackInfo& host = mHostCallbackInfo;
  if (host.beatAndTempoProc)
  {
    Float64 beat = 0.0, tempo = 0.0;
    host.beatAndTempoProc(host.hostUserData, &beat, &tempo);
    if (tempo > 0.0)
    {
      timeInfo->mTempoBpm = tempo;
    }
    if (beat > 0.0)
    {
      timeInfo->mBeatPosition = beat;
    }
  }
  if (host.transportStateProc)
  {
    Boolean playing = false, changed = false, cycling = false;
    Float64 sample = 0.0, cycleStart = 0.0, cycleEnd = 0.0;
    host.transportStateProc(host.hostUserData, &playing, &changed, &sample, &cycling, &cycleStart,
                            &cycleEnd);
    if (sample > 0.0)
    {
      timeInfo->mSamplePosition = sample;
    }
    if (cycleStart > 0.0)
    {
      timeInfo->mLoopStartBeat = cycleStart;
    }
    if (cycleEnd > 0.0)
    {
      timeInfo->mLoopEndBeat = cycleEnd;
    }
    timeInfo->mIsPlaying = playing != 0;
    timeInfo->mIsLooping = cycling != 0;
  }
  if (host.musicalTimeLocationProc)
  {
    UInt32 deltaToNextBeat = 0, den = 0;
    Float32 num = 0.f;
    Float64 downBeat = 0.0;
    host.musicalTimeLocationProc(host.hostUserData, &deltaToNextBeat, &num, &den, &downBeat);
    timeInfo->mTimeSigNumerator = static_cast<int>(num);
    timeInfo->mTimeSigDenominator = static_cast<int>(den);
    if (downBeat > 0.0)
    {
      timeInfo->mBarStartBeat = downBeat;
    }
  }
}

// Returns the base's answer unless it is still kHostUninit. Otherwise the main bundle, which is
// the host process's own, supplies an identifier for SetHost. With no identifier, or one the base
// does not recognise, a second SetHost call follows and the base's state after it is the answer.
// The bundle and identifier come from Get functions, so they are not released.
EHost IEffectAU::GetHost()
{
  const EHost known = IEffectBase::GetHost();
  if (known != kHostUninit)
  {
    return known;
  }
  CFBundleRef mainBundle = CFBundleGetMainBundle();
  CFStringRef identifier = mainBundle ? CFBundleGetIdentifier(mainBundle) : nullptr;
  if (identifier)
  {
    SetHost(tovrix::toString(identifier).c_str(), 0);
    const EHost host = IEffectBase::GetHost();
    if (host != kHostUnknown)
    {
      return host;
    }
  }
  SetHost("", 0);
  return IEffectBase::GetHost();
}

void IEffectAU::ResizeGraphics(int, int)
{
  if (GetEditor())
  {
    OnWindowResize();
  }
}

void IEffectAU::HostSpecificInit()
{
  // GetHost is called for its side effect of identifying the host; its result is dropped. It has
  // to come first so that identification has run when OnHostIdentified is called.
  GetHost();
  OnHostIdentified();
}

void IEffectAU::SetLatency(int samples)
{
  InformListeners(kAudioUnitProperty_Latency, kAudioUnitScope_Global);
  IEffectBase::SetLatency(samples);
}

bool IEffectAU::SendMidiMsg(IMidiMsg*)
{
  return false;
}

void IEffectAU::SetBlockSize(int blockSize)
{
  // The clamp bounds the products below: 100000 becomes 65536 and -5 becomes 0. Each scratch
  // buffer is sized as channels times frames, so 2 channels at 512 frames need 1024 floats.
  blockSize = std::clamp(blockSize, 0, kMaxFramesPerSlice);
  std::fill_n(mInputScratch.Resize(NInChannels() * blockSize), mInputScratch.GetSize(), 0.f);
  std::fill_n(mOutputScratch.Resize(NOutChannels() * blockSize), mOutputScratch.GetSize(), 0.f);
  IEffectBase::SetBlockSize(blockSize);
  // The base's scratch buffers may have moved: the next render re-points unconnected channels.
  PublishRenderPlan();
}

// Serves the view component, whose storage is a CarbonViewRecord and not an IEffectAU, so the two
// entries must not be given each other's storage. It has no exception guard: the allocation is the
// nothrow form, and its failure is answered with memFullErr.
ComponentResult IEffectAU::IEffectAUCarbonViewEntry(ComponentParameters* params, void* storage)
{
  const SInt16 select = params->what;
  Trace(__func__, __LINE__, "%d:%s", select, AUSelectStr(select));
  switch (select)
  {
  case kComponentOpenSelect:
  {
    const ComponentInstance viewInstance = Arg<ComponentInstance>(params, 0);
    auto* record = new (std::nothrow) CarbonViewRecord{viewInstance};
    if (!record)
    {
      return memFullErr;
    }
    SetComponentInstanceStorage(viewInstance, reinterpret_cast<Handle>(record));
    return noErr;
  }
  case kComponentCloseSelect:
    // Null storage, as after an open that failed, is accepted: deleting null does nothing.
    delete static_cast<CarbonViewRecord*>(storage);
    return noErr;
  default:
    // A 64-bit host has no Carbon windows, so the create selector is refused with the rest.
    return badComponentSelector;
  }
}
