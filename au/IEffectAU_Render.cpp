// The render path: validity checks, notifications, pulling inputs once per sample time,
// attaching the host's buffers and processing on the last connected output bus.
#include <algorithm>
#include <new>

#include "au/IEffectAU.h"
#include "core/HostBoundary.h"

namespace
{
// A buffer list with room for the most buffers a bus may pull, on the stack.
class StackBufferList
{
public:
  // Only the first buffer is zeroed here, so the caller must fill each further one before it is
  // read. nBuffers must not exceed kMaxBusBuffers. mList points into this object's own storage, so
  // a copy would still refer to the original.
  explicit StackBufferList(int nBuffers)
      : mList(new (mStorage) AudioBufferList{static_cast<UInt32>(nBuffers), {}})
  {
  }
  AudioBufferList* List() { return mList; }
  AudioBuffer& Buffer(int idx) { return mList->mBuffers[idx]; }

private:
  // AudioBufferList already contains one AudioBuffer, so room is added for kMaxBusBuffers - 1
  // more.
  alignas(AudioBufferList) unsigned char mStorage[sizeof(AudioBufferList) +
                                                  (IEffectAU::kMaxBusBuffers - 1) *
                                                      sizeof(AudioBuffer)];
  AudioBufferList* mList;
};

void Notify(const std::vector<AURenderCallbackStruct>& notifiers, std::size_t count,
            AudioUnitRenderActionFlags when, const AudioTimeStamp* timeStamp, UInt32 outputBus,
            UInt32 frames, AudioBufferList* bufferList)
{
  for (std::size_t i = 0; i < count; ++i)
  {
    // Each callback gets a fresh copy of the flags, so what one writes there does not reach the
    // next.
    AudioUnitRenderActionFlags flags = when;
    notifiers[i].inputProc(notifiers[i].inputProcRefCon, &flags, timeStamp, outputBus, frames,
                           bufferList);
  }
}
} // namespace

OSStatus IEffectAU::RenderProc(void* plug, AudioUnitRenderActionFlags*,
                               const AudioTimeStamp* timeStamp, UInt32 outputBus, UInt32 frames,
                               AudioBufferList* bufferList)
{
  auto* self = static_cast<IEffectAU*>(plug);
  if (!self || !timeStamp || !bufferList)
  {
    return kAudio_ParamError;
  }
  // A render that reaches itself through its inputs (a cycle no connection showed) is refused
  // instead of recursing until the stack runs out.
  if (self->mRendering.exchange(true, std::memory_order_acquire))
  {
    return kAudioUnitErr_CannotDoInCurrentContext;
  }
  const OSStatus result = CatchForHost<OSStatus>(
      __func__, kAudio_MemFullError, kAudio_ParamError,
      [&] { return self->Render(timeStamp, outputBus, frames, bufferList); });
  self->mRendering.store(false, std::memory_order_release);
  return result;
}

OSStatus IEffectAU::Render(const AudioTimeStamp* timeStamp, UInt32 outputBus, UInt32 frames,
                           AudioBufferList* bufferList)
{
  // The reader keeps this plan alive until Render returns, even if a new one is published
  // meanwhile, so references into it stay valid throughout.
  SnapshotBox<RenderPlan>::Reader plan(mRenderPlan);

  // The clamp to 0 keeps a negative block size from turning into a huge unsigned limit. With a
  // block size of 512, 512 frames pass and 513 are refused.
  if (!(timeStamp->mFlags & kAudioTimeStampSampleTimeValid) ||
      outputBus >= plan->mOutputHostChannels.size() ||
      frames > static_cast<UInt32>(std::max(GetBlockSize(), 0)))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  // Buffers beyond a bus's own channels have no place in the base or in the scratch buffers.
  const BusChannels* bus = mOutputBuses.Get(static_cast<int>(outputBus));
  if (bufferList->mNumberBuffers > static_cast<UInt32>(bus->mPlugChannelCount))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  // This bounds the stack list that PullInputs builds and keeps a bus from attaching channels that
  // belong to the next one. An input with 2 plug channels and 3 host channels is refused.
  for (const RenderPlan::Input& input : plan->mInputs)
  {
    if (input.mType != NotConnected &&
        input.mHostChannelCount > std::min(input.mPlugChannelCount, kMaxBusBuffers))
    {
      return kAudioUnitErr_InvalidPropertyValue;
    }
  }

  const std::size_t nNotifiers = plan->mNotifiers.size();
  Notify(plan->mNotifiers, nNotifiers, kAudioUnitRenderAction_PreRender, timeStamp, outputBus,
         frames, bufferList);

  // Connections are applied once per plan generation, and before the pull, because they silence
  // the scratch of unconnected channels.
  if (plan->mGeneration != mAppliedPlan)
  {
    ApplyInputConnections(*plan);
    mAppliedPlan = plan->mGeneration;
  }
  // Output buses rendered for the same sample time share one pull: with two buses at time 1024,
  // the first call pulls and the second skips. The time is stored only after success, so a failed
  // pull is tried again by the next call.
  if (timeStamp->mSampleTime != mLastRenderSampleTime)
  {
    const OSStatus pulled = PullInputs(*plan, timeStamp, frames);
    if (pulled != noErr)
    {
      return pulled;
    }
    mLastRenderSampleTime = timeStamp->mSampleTime;
  }

  const int hostChannels = plan->mOutputHostChannels[outputBus];
  // A bus is reconnected after a plan change, on its first use, or when the host passes a
  // different number of buffers than the plan has channels for.
  if (bus->mMarkedPlan != plan->mGeneration || !bus->mIsConnected.load(std::memory_order_relaxed) ||
      hostChannels != static_cast<int>(bufferList->mNumberBuffers))
  {
    ConnectOutputBus(static_cast<int>(outputBus), hostChannels, bufferList->mNumberBuffers);
    mOutputBuses.Get(static_cast<int>(outputBus))->mMarkedPlan = plan->mGeneration;
  }

  for (UInt32 i = 0; i < bufferList->mNumberBuffers; ++i)
  {
    const int channel = bus->mFirstPlugChannel + static_cast<int>(i);
    AudioBuffer& buffer = bufferList->mBuffers[i];
    // A null pointer asks the unit to supply the memory. Scratch slots are frames long, not block
    // size long: at 512 frames, channel 3 starts at sample 1536. The pointer is written into the
    // host's list, where the host then finds the output.
    if (!buffer.mData)
    {
      buffer.mData = mOutputScratch.Get() + static_cast<std::size_t>(channel) * frames;
    }
    float* data = static_cast<float*>(buffer.mData);
    AttachOutputBuffers(channel, 1, &data);
  }

  const int nBuses = mOutputBuses.GetSize();
  // Buses count as connected from 0 up to the first gap: connected, connected, unconnected gives
  // 1.
  int lastConnected = nBuses - 1;
  for (int i = 0; i < nBuses; ++i)
  {
    if (!mOutputBuses.Get(i)->mIsConnected.load(std::memory_order_relaxed))
    {
      lastConnected = i - 1;
      break;
    }
  }
  // Calls for earlier buses only attach their buffers, which must stay valid until this bus
  // renders, since one processing pass fills them all.
  if (static_cast<int>(outputBus) == lastConnected)
  {
    if (lastConnected + 1 < nBuses)
    {
      const int first = 2 * (lastConnected + 1);
      SetOutputChannelConnections(first, 2 * nBuses - first, false);
    }
    if (IsBypassed())
    {
      PassThroughBuffers(0.f, static_cast<int>(frames));
    }
    else
    {
      ProcessBuffers(0.f, static_cast<int>(frames));
    }
  }

  // The count and plan are those of the pre-render call, so the same callbacks get both
  // notifications even if the list has changed since.
  Notify(plan->mNotifiers, nNotifiers, kAudioUnitRenderAction_PostRender, timeStamp, outputBus,
         frames, bufferList);
  return noErr;
}

void IEffectAU::ApplyInputConnections(const RenderPlan& plan)
{
  // Starting from all disconnected clears channels whose input has gone from the plan.
  SetInputChannelConnections(0, NInChannels(), false);
  for (const RenderPlan::Input& input : plan.mInputs)
  {
    if (input.mType == NotConnected)
    {
      continue;
    }
    SetInputChannelConnections(input.mFirstPlugChannel, input.mHostChannelCount, true);
    // Plug-in channels the host does not feed are switched off: a mono source on a stereo input
    // connects the first channel and disconnects the second.
    SetInputChannelConnections(input.mFirstPlugChannel + input.mHostChannelCount,
                               std::max(input.mPlugChannelCount - input.mHostChannelCount, 0),
                               false);
  }
  // An unconnected channel reads its scratch buffer, which still holds the last input
  // converted into it: silence it, or a disconnected input would repeat its last block.
  for (int i = 0; i < NInChannels(); ++i)
  {
    InChannel* channel = mInChannels.Get(i);
    if (!channel->mConnected)
    {
      std::fill_n(channel->mScratch.Get(), channel->mScratch.GetSize(), 0.0);
    }
  }
}

OSStatus IEffectAU::PullInputs(const RenderPlan& plan, const AudioTimeStamp* timeStamp,
                               UInt32 frames)
{
  // The index doubles as the bus number passed to a render callback, so unconnected inputs are
  // skipped but keep their place in the list.
  for (std::size_t i = 0; i < plan.mInputs.size(); ++i)
  {
    const RenderPlan::Input& input = plan.mInputs[i];
    if (input.mType == NotConnected)
    {
      continue;
    }
    StackBufferList list(input.mHostChannelCount);
    for (int j = 0; j < input.mHostChannelCount; ++j)
    {
      // Each buffer holds one channel of 32-bit floats, 2048 bytes for 512 frames. The null
      // pointer lets an upstream unit hand back its own memory instead of copying into ours.
      list.Buffer(j) = AudioBuffer{1, frames * static_cast<UInt32>(sizeof(float)), nullptr};
    }

    const UpstreamConnection& source = input.mConnection;
    AudioUnitRenderActionFlags flags = 0;
    OSStatus result = noErr;
    switch (input.mType)
    {
    // The fast path calls the upstream's render function directly, sparing the component dispatch
    // that AudioUnitRender goes through.
    case DirectFastProc:
      result = source.mFastRenderFn(source.mUpstreamInstance, &flags, timeStamp,
                                    static_cast<UInt32>(source.mUpstreamBus), frames, list.List());
      break;
    case DirectNoFastProc:
      result = AudioUnitRender(source.mUpstreamUnit, &flags, timeStamp,
                               static_cast<UInt32>(source.mUpstreamBus), frames, list.List());
      break;
    default:
      for (int j = 0; j < input.mHostChannelCount; ++j)
      {
        // A callback is given memory to write into, one slot of frames samples per plug-in
        // channel.
        list.Buffer(j).mData =
            mInputScratch.Get() + static_cast<std::size_t>(input.mFirstPlugChannel + j) * frames;
      }
      result =
          source.mRenderCallback.inputProc(source.mRenderCallback.inputProcRefCon, &flags,
                                           timeStamp, static_cast<UInt32>(i), frames, list.List());
      break;
    }
    if (result != noErr)
    {
      return result;
    }
    for (int j = 0; j < input.mHostChannelCount; ++j)
    {
      // The pointer is read only after the render call, since an upstream unit may have set it
      // there.
      float* data = static_cast<float*>(list.Buffer(j).mData);
      AttachInputBuffers(input.mFirstPlugChannel + j, 1, &data, static_cast<int>(frames));
    }
  }
  return noErr;
}

void IEffectAU::ConnectOutputBus(int busIdx, int hostChannels, UInt32 nBuffers)
{
  BusChannels* bus = mOutputBuses.Get(busIdx);
  // The smaller count wins: with 2 host channels but 1 buffer passed, only the bus's first channel
  // is connected and the rest are switched off.
  const int connected = static_cast<int>(std::min(static_cast<UInt32>(hostChannels), nBuffers));
  SetOutputChannelConnections(bus->mFirstPlugChannel, connected, true);
  SetOutputChannelConnections(bus->mFirstPlugChannel + connected,
                              std::max(bus->mPlugChannelCount - connected, 0), false);
  bus->mIsConnected.store(true, std::memory_order_relaxed);
}
