// Buses, stream formats and input connections, and the render plan published from them.
#include <algorithm>
#include <memory>
#include <vector>

#include "au/AUFormats.h"
#include "au/IEffectAU.h"
#include "core/Log.h"

// Keeps the unit's buses, the channel counts the host has set on them and the source feeding each
// input, and turns these into a render plan. BuildBuses must run first, since it fills the lists
// the other functions index. A stream format, an upstream unit or a render callback changes that
// state; AssessInputConnections then settles how the inputs are pulled, and PublishRenderPlan
// copies the result into a new plan. An input bus and its connection record share one index. A
// host channel count of -1 means no format is set, which differs from 0.
const char* IEffectAU::AUInputTypeStr(int type)
{
  switch (type)
  {
  case DirectFastProc:
    return "DirectFastProc";
  case DirectNoFastProc:
    return "DirectNoFastProc";
  case RenderCallback:
    return "RenderCallback";
  default:
    return "NotConnected";
  }
}

// Lays the plug-in's channels out over buses and adds one connection record per input bus, so that
// the two lists keep equal length and order. With 4 inputs of which 2 are sidechain, bus 0 takes
// channels 0 and 1 and bus 1 takes channels 2 and 3.
void IEffectAU::BuildBuses(int nSidechainChannels)
{
  const int nIn = NInChannels();
  const int nOut = NOutChannels();
  auto addBus = [](PtrList<BusChannels>& buses, int first, int count)
  {
    auto bus = std::make_unique<BusChannels>();
    bus->mFirstPlugChannel = first;
    bus->mPlugChannelCount = count;
    buses.Add(std::move(bus));
  };

  if (nSidechainChannels != 0 && nIn > 0)
  {
    mInConnections.Add(std::make_unique<UpstreamConnection>());
    mInConnections.Add(std::make_unique<UpstreamConnection>());
    addBus(mInputBuses, 0, nIn - nSidechainChannels);
    addBus(mInputBuses, nIn - nSidechainChannels, nSidechainChannels);
    SetInputBusLabel(0, "main input");
    SetInputBusLabel(1, "aux input");
  }
  else if (nIn > 0)
  {
    mInConnections.Add(std::make_unique<UpstreamConnection>());
    addBus(mInputBuses, 0, nIn);
    SetInputBusLabel(0, "input");
    SetInputBusLabel(1, "aux input");
  }

  if (IsInstrument())
  {
    // Outputs go out in stereo pairs, with a mono bus last when the count is odd: 5 outputs give
    // buses of 2, 2 and 1 channels, starting at plug-in channels 0, 2 and 4.
    for (int i = 0; 2 * i < nOut; ++i)
    {
      addBus(mOutputBuses, 2 * i, std::min(nOut - 2 * i, 2));
      StrBuf label;
      label.SetFormatted(16, "output %i", i + 1);
      SetOutputBusLabel(i, label.Get());
    }
  }
  else
  {
    addBus(mOutputBuses, 0, nOut);
    SetOutputBusLabel(0, "output");
  }
}

IEffectAU::BusChannels* IEffectAU::GetBus(AudioUnitScope scope, AudioUnitElement element)
{
  // An element above INT32_MAX becomes -1 instead of wrapping to some other index in the cast.
  const int idx = element <= static_cast<UInt32>(INT32_MAX) ? static_cast<int>(element) : -1;
  switch (scope)
  {
  case kAudioUnitScope_Input:
    return mInputBuses.Get(idx);
  case kAudioUnitScope_Output:
  case kAudioUnitScope_Global:
    return mOutputBuses.Get(idx);
  default:
    return nullptr;
  }
}

// Adds up the host channels of the buses that have a format, leaving out excludeIdx. Counts of 2
// and -1 give 2, counts of 0 and -1 give 0, and -1 comes back when no counted bus has a format.
int IEffectAU::NHostChannelsConnected(const PtrList<BusChannels>& buses, int excludeIdx)
{
  bool any = false;
  int total = 0;
  for (int i = 0; i < buses.GetSize(); ++i)
  {
    const int count = buses.Get(i)->mHostChannelCount;
    if (i != excludeIdx && count >= 0)
    {
      any = true;
      total += count;
    }
  }
  return any ? total : -1;
}

bool IEffectAU::CheckLegalIO()
{
  const int nIn = NHostChannelsConnected(mInputBuses);
  const int nOut = NHostChannelsConnected(mOutputBuses);
  return (nIn == 0 && nOut == 0) || LegalIO(nIn, nOut);
}

bool IEffectAU::CheckLegalIO(AudioUnitScope scope, int busIdx, int nChannels)
{
  if (scope == kAudioUnitScope_Input)
  {
    // The bus's own count is left out because nChannels replaces it, and max turns an unset rest
    // into 0. With 2 channels on the main input, a mono sidechain format is tried as 2 + 1 = 3
    // inputs.
    const int nIn = std::max(NHostChannelsConnected(mInputBuses, busIdx), 0) + nChannels;
    // Until the unit is active the other side is passed as -1, so a host can set the two sides one
    // after the other without a format being checked against the other side's count.
    const int nOut = mIsActive ? NHostChannelsConnected(mOutputBuses) : -1;
    return LegalIO(nIn, nOut);
  }
  const int nIn = mIsActive ? NHostChannelsConnected(mInputBuses) : -1;
  const int nOut = std::max(NHostChannelsConnected(mOutputBuses, busIdx), 0) + nChannels;
  return LegalIO(nIn, nOut);
}

OSStatus IEffectAU::SetStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                    const AudioStreamBasicDescription& desc)
{
  BusChannels* bus = GetBus(scope, element);
  if (!bus)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  // Cleared before the checks, so a refused format leaves 0 here, neither the earlier count nor
  // -1. AssessInputConnections then does not fill in the plug-in's own width, as it does for a
  // negative count.
  bus->mHostChannelCount = 0;
  const int nChannels = static_cast<int>(desc.mChannelsPerFrame);
  const bool linearPCM = desc.mFormatID == kAudioFormatLinearPCM;
  const bool canonical =
      (desc.mFormatFlags & (kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked)) != 0;
  const bool connectionOK =
      nChannels > 0 && CheckLegalIO(scope, static_cast<int>(element), nChannels);
  Trace(__func__, __LINE__, "%d:%d:%s:%s:%s", nChannels, bus->mPlugChannelCount,
        linearPCM ? "linearPCM" : "notLinearPCM",
        canonical ? "canonicalFormat" : "notCanonicalFormat",
        connectionOK ? "connectionOK" : "connectionNotOK");
  const bool accepted = connectionOK && linearPCM && canonical;
  if (accepted)
  {
    bus->mHostChannelCount = nChannels;
    if (desc.mSampleRate > 0.0)
    {
      SetSampleRate(desc.mSampleRate);
    }
  }
  AssessInputConnections();
  return accepted ? OSStatus{noErr} : OSStatus{kAudioUnitErr_InvalidProperty};
}

// Connects an input bus to another unit's output, or disconnects it when the source is null. The
// cycle test comes before the record is cleared, so a refused loop leaves the existing connection
// in place; a source refused later for its format leaves the bus unconnected.
OSStatus IEffectAU::MakeConnection(AudioUnitScope scope, const AudioUnitConnection& connection)
{
  if ((scope != kAudioUnitScope_Input && scope != kAudioUnitScope_Global) ||
      connection.destInputNumber >= static_cast<UInt32>(mInConnections.GetSize()))
  {
    return kAudioUnitErr_InvalidProperty;
  }
  if (connection.sourceAudioUnit && ClosesCycle(connection.sourceAudioUnit))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  const int busIdx = static_cast<int>(connection.destInputNumber);
  UpstreamConnection* record = mInConnections.Get(busIdx);
  *record = UpstreamConnection{};

  OSStatus result = noErr;
  if (connection.sourceAudioUnit)
  {
    AudioStreamBasicDescription desc{};
    UInt32 size = sizeof(desc);
    // A source whose format cannot be read leaves this bus's format as it was.
    result =
        AudioUnitGetProperty(connection.sourceAudioUnit, kAudioUnitProperty_StreamFormat,
                             kAudioUnitScope_Output, connection.sourceOutputNumber, &desc, &size);
    if (result == noErr)
    {
      // Passes input scope even when the request came in global scope, because GetBus would take
      // global as an output bus.
      result = SetStreamFormat(kAudioUnitScope_Input, connection.destInputNumber, desc);
    }
    if (result == noErr)
    {
      record->mUpstreamUnit = connection.sourceAudioUnit;
      record->mUpstreamBus = static_cast<int>(connection.sourceOutputNumber);
      AudioUnitRenderProc fastRender = nullptr;
      UInt32 fnSize = sizeof(fastRender);
      if (AudioUnitGetProperty(connection.sourceAudioUnit, kAudioUnitProperty_FastDispatch,
                               kAudioUnitScope_Global, kAudioUnitRenderSelect, &fastRender,
                               &fnSize) == noErr)
      {
        record->mFastRenderFn = fastRender;
        record->mUpstreamInstance = GetComponentInstanceStorage(connection.sourceAudioUnit);
      }
    }
    else
    {
      result = kAudioUnitErr_InvalidProperty;
    }
  }
  // Needed although SetStreamFormat has already assessed once: at that time the record was still
  // empty, so the bus counted as not connected.
  AssessInputConnections();
  return result;
}

// Tells whether taking source as an input would make this unit feed itself, by walking upstream
// from source through the published plans. With A feeding B, connecting B to an input of A finds A
// among B's sources and returns true.
bool IEffectAU::ClosesCycle(AudioUnit source)
{
  const void* storage = GetComponentInstanceStorage(source);
  if (storage == this)
  {
    return true;
  }
  // Only units of this adapter show their own sources: the walk follows them upstream, each
  // through the render plan it published, which is safe to read from any thread.
  AudioUnitRenderProc fastRender = nullptr;
  UInt32 size = sizeof(fastRender);
  // A unit with another render procedure ends the walk, because its storage cannot be taken for an
  // IEffectAU and must not reach the cast below.
  if (AudioUnitGetProperty(source, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                           kAudioUnitRenderSelect, &fastRender, &size) != noErr ||
      fastRender != &RenderProc)
  {
    return false;
  }
  std::vector<const IEffectAU*> pending{static_cast<const IEffectAU*>(storage)};
  std::vector<const IEffectAU*> seen;
  while (!pending.empty())
  {
    const IEffectAU* unit = pending.back();
    pending.pop_back();
    // A unit reached by two routes is expanded once, which also ends the walk if the units already
    // form a ring.
    if (std::find(seen.begin(), seen.end(), unit) != seen.end())
    {
      continue;
    }
    seen.push_back(unit);
    SnapshotBox<RenderPlan>::Reader plan(unit->mRenderPlan);
    for (const RenderPlan::Input& input : plan->mInputs)
    {
      const UpstreamConnection& upstream = input.mConnection;
      if (input.mType == NotConnected || !upstream.mUpstreamUnit)
      {
        continue;
      }
      if (static_cast<const void*>(GetComponentInstanceStorage(upstream.mUpstreamUnit)) == this)
      {
        return true;
      }
      if (upstream.mFastRenderFn == &RenderProc && upstream.mUpstreamInstance)
      {
        pending.push_back(static_cast<const IEffectAU*>(upstream.mUpstreamInstance));
      }
    }
  }
  return false;
}

OSStatus IEffectAU::SetInputRenderCallback(AudioUnitScope scope, AudioUnitElement element,
                                           const AURenderCallbackStruct& callback)
{
  if (scope != kAudioUnitScope_Input || element >= static_cast<UInt32>(mInConnections.GetSize()))
  {
    return kAudioUnitErr_InvalidProperty;
  }
  UpstreamConnection* record = mInConnections.Get(static_cast<int>(element));
  *record = UpstreamConnection{};
  if (callback.inputProc)
  {
    record->mRenderCallback = callback;
  }
  AssessInputConnections();
  return noErr;
}

void IEffectAU::AssessInputConnections()
{
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < mInputBuses.GetSize(); ++i)
  {
    BusChannels* bus = mInputBuses.Get(i);
    UpstreamConnection* record = mInConnections.Get(i);
    if (record->mFastRenderFn && record->mUpstreamInstance)
    {
      record->mInputType = DirectFastProc;
    }
    else if (record->mUpstreamUnit)
    {
      record->mInputType = DirectNoFastProc;
    }
    else if (record->mRenderCallback.inputProc)
    {
      record->mInputType = RenderCallback;
    }
    else
    {
      record->mInputType = NotConnected;
    }

    bus->mIsConnected = record->mInputType != NotConnected;
    // A source connected before any format gets the plug-in's own width, so a callback set on an
    // untouched 2-channel bus counts as 2 host channels. A count of 0 stays.
    if (bus->mIsConnected && bus->mHostChannelCount < 0)
    {
      Trace(__func__, __LINE__, "AssumeChannels:%d", bus->mPlugChannelCount);
      bus->mHostChannelCount = bus->mPlugChannelCount;
    }
    Trace(__func__, __LINE__, "%d:%s:%d:%d:%d", i, AUInputTypeStr(record->mInputType),
          bus->mFirstPlugChannel, bus->mPlugChannelCount, bus->mHostChannelCount);
  }
  PublishRenderPlan();
}

// Puts the counts back to -1 rather than 0, so that a later connection assumes the plug-in's own
// width again.
void IEffectAU::ClearConnections()
{
  for (int i = 0; i < mInputBuses.GetSize(); ++i)
  {
    BusChannels* bus = mInputBuses.Get(i);
    bus->mIsConnected = false;
    bus->mHostChannelCount = -1;
    *mInConnections.Get(i) = UpstreamConnection{};
  }
  for (int i = 0; i < mOutputBuses.GetSize(); ++i)
  {
    BusChannels* bus = mOutputBuses.Get(i);
    bus->mIsConnected = false;
    bus->mHostChannelCount = -1;
  }
  PublishRenderPlan();
}

int IEffectAU::GetChannelLayoutTags(AudioUnitScope scope, AudioUnitElement element,
                                    AudioChannelLayoutTag* tags)
{
  const bool one = scope == kAudioUnitScope_Output ||
                   (scope == kAudioUnitScope_Input && mInputBuses.GetSize() > 0);
  if (!one)
  {
    return 0;
  }
  if (tags)
  {
    const BusChannels* bus = GetBus(kAudioUnitScope_Output, element);
    tags[0] = GetTagForNumChannels(bus ? bus->mPlugChannelCount : 0);
  }
  return 1;
}

void IEffectAU::PublishRenderPlan()
{
  auto plan = std::make_unique<RenderPlan>();
  plan->mGeneration = ++mPlanGeneration;
  for (int i = 0; i < mRenderNotifiers.GetSize(); ++i)
  {
    plan->mNotifiers.push_back(*mRenderNotifiers.Get(i));
  }
  for (int i = 0; i < mInputBuses.GetSize(); ++i)
  {
    const BusChannels* bus = mInputBuses.Get(i);
    const UpstreamConnection* record = mInConnections.Get(i);
    // mIsConnected decides: a bus marked unconnected is published as NotConnected whatever type
    // its record still holds.
    plan->mInputs.push_back({bus->mIsConnected ? record->mInputType : EAUInputType::NotConnected,
                             bus->mFirstPlugChannel, bus->mPlugChannelCount, bus->mHostChannelCount,
                             *record});
  }
  for (int i = 0; i < mOutputBuses.GetSize(); ++i)
  {
    plan->mOutputHostChannels.push_back(mOutputBuses.Get(i)->mHostChannelCount);
  }
  mRenderPlan.Publish(std::move(plan));
}
