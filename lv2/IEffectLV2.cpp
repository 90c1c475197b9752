#include "lv2/IEffectLV2.h"

#include "lv2/LV2Features.h"
#include "lv2/LV2Identity.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{

} // namespace

IEffectLV2::IEffectLV2(IEffectInstanceInfo, const IEffectDescription& description)
    : IEffectLV2Base(description), mLV2(description.mLV2)
{
}

bool IEffectLV2::Instantiate(int nChannels, double sampleRate, const LV2_Feature* const* features)
{
  if (!LegalIO(nChannels, nChannels) || nChannels > NInChannels() || nChannels > NOutChannels() ||
      !std::isfinite(sampleRate) || sampleRate <= 0.0)
    return false;
  PruneUninitializedPresets();
  mLayout = LV2PortLayout(nChannels, NParams());
  SetSampleRate(sampleRate);
  mFadeFrames = std::max(1, static_cast<int>(std::lround(sampleRate * kBypassFade)));

  auto* map = static_cast<LV2_URID_Map*>(const_cast<void*>(FindFeature(features, LV2_URID__map)));
  SetBlockSize(kChunkFrames);
  mSilence.assign(static_cast<std::size_t>(kChunkFrames), 0.0f);
  mDiscard.assign(static_cast<std::size_t>(kChunkFrames), 0.0f);

  // The width's channels are always connected: an unconnected port is served by a stand-in
  // buffer, so the base's channel model never changes while the host runs.
  SetInputChannelConnections(0, nChannels, true);
  SetInputChannelConnections(nChannels, NInChannels() - nChannels, false);
  SetOutputChannelConnections(0, nChannels, true);
  SetOutputChannelConnections(nChannels, NOutChannels() - nChannels, false);
  mAudioIn.assign(static_cast<std::size_t>(nChannels), nullptr);
  mAudioOut.assign(static_cast<std::size_t>(nChannels), nullptr);
  mControlIn.assign(static_cast<std::size_t>(NParams()), nullptr);
  mAppliedControl.assign(static_cast<std::size_t>(NParams()),
                         std::numeric_limits<float>::quiet_NaN());

  if (map)
  {
    mStateKey = map->map(map->handle, LV2Identity::StateKeyURI(Description()).c_str());
    mChunkType = map->map(map->handle, LV2_ATOM__Chunk);
  }
  return true;
}

void IEffectLV2::ConnectPort(uint32_t port, void* data)
{
  if (port < mLayout.AudioOut(0))
    mAudioIn[port] = static_cast<const float*>(data);
  else if (port < mLayout.Control(0))
    mAudioOut[port - mLayout.AudioOut(0)] = static_cast<float*>(data);
  else if (port < mLayout.Enabled())
    mControlIn[port - mLayout.Control(0)] = static_cast<const float*>(data);
  else if (port == mLayout.Enabled())
    mEnabled = static_cast<const float*>(data);
  else if (port == mLayout.Latency())
    mLatencyOut = static_cast<float*>(data);
}

void IEffectLV2::Activate()
{
  const Mutex::Lock lock(mMutex);
  OnParamReset();
  // LV2 asks activate to reset what depends on the instance's history.
  ClearHistory();
  mFade = -1;
  OnActivate(true);
}

void IEffectLV2::Deactivate()
{
  OnActivate(false);
}

void IEffectLV2::ApplyControlPorts()
{
  const int nParams = NParams();
  bool changed = false;
  for (int i = 0; i < nParams && !changed; ++i)
  {
    const float* port = mControlIn[static_cast<std::size_t>(i)];
    changed = port && !std::isnan(*port) && *port != mAppliedControl[static_cast<std::size_t>(i)];
  }
  if (!changed) return;
  // LV2 forbids run() to wait: with the lock taken elsewhere the ports are applied next time.
  const Mutex::TryLock lock(mMutex);
  if (!lock.Owns()) return;
  for (int i = 0; i < nParams; ++i)
  {
    const float* port = mControlIn[static_cast<std::size_t>(i)];
    float& applied = mAppliedControl[static_cast<std::size_t>(i)];
    if (!port || std::isnan(*port) || *port == applied) continue;
    applied = *port;
    SetParameterFromHost(i, FromControlPort(i, applied));
  }
}

void IEffectLV2::TakeControlPorts()
{
  for (int i = 0; i < NParams(); ++i)
  {
    const float* port = mControlIn[static_cast<std::size_t>(i)];
    if (!port || std::isnan(*port)) continue;
    SetParameterFromHost(i, FromControlPort(i, *port));
  }
}

void IEffectLV2::Run(uint32_t nFrames)
{
  ApplyControlPorts();
  if (mEnabled && !std::isnan(*mEnabled))
    mBypassed.store(!(*mEnabled > 0.0f), std::memory_order_relaxed);
  if (mLatencyOut) *mLatencyOut = static_cast<float>(GetLatency());
  const int target = IsBypassed() ? 0 : mFadeFrames;
  if (mFade < 0) mFade = target;

  constexpr auto block = static_cast<uint32_t>(kChunkFrames);
  for (uint32_t done = 0; done < nFrames;)
  {
    const uint32_t frames = std::min(block, nFrames - done);
    for (int c = 0; c < mLayout.NChannels(); ++c)
    {
      const float* in = mAudioIn[static_cast<std::size_t>(c)];
      float* out = mAudioOut[static_cast<std::size_t>(c)];
      // The base only reads the input buffers it is given.
      float* input = in ? const_cast<float*>(in) + done : mSilence.data();
      float* output = out ? out + done : mDiscard.data();
      AttachInputBuffers(c, 1, &input, static_cast<int>(frames));
      AttachOutputBuffers(c, 1, &output);
    }
    if (mFade != target)
      ProcessFading(static_cast<int>(frames), target, done);
    else if (target == 0)
    {
      // The engine runs on unheard, so that it fades back in from its steady state, not from
      // a state it left long ago.
      ProcessBuffers(0.0, static_cast<int>(frames));
      PassThroughBuffers(0.f, static_cast<int>(frames));
    }
    else
      ProcessBuffers(0.f, static_cast<int>(frames));
    done += frames;
  }
}

void IEffectLV2::ProcessFading(int nFrames, int target, uint32_t offset)
{
  // The engine's output stays in the output scratch buffers, the dry input in the input ones.
  ProcessBuffers(0.0, nFrames);
  const double* const* dry = mInputPointers.Get();
  const double* const* wet = mOutputPointers.Get();
  const int step = target > mFade ? 1 : -1;
  for (int i = 0; i < nFrames; ++i)
  {
    if (mFade != target) mFade += step;
    // Smoothstep: no jump in the mix's slope at either end.
    const double t = static_cast<double>(mFade) / mFadeFrames;
    const double g = t * t * (3.0 - 2.0 * t);
    for (int c = 0; c < mLayout.NChannels(); ++c)
    {
      float* out = mAudioOut[static_cast<std::size_t>(c)];
      (out ? out + offset : mDiscard.data())[i] =
          static_cast<float>(g * wet[c][i] + (1.0 - g) * dry[c][i]);
    }
  }
}

LV2_State_Status IEffectLV2::SaveState(LV2_State_Store_Function store, LV2_State_Handle handle)
{
  if (!HasState()) return LV2_STATE_ERR_NO_FEATURE;
  if (store == nullptr) return LV2_STATE_ERR_UNKNOWN;
  const Mutex::Lock lock(mMutex);
  // Values the host put on the ports after the last run belong in the state too.
  TakeControlPorts();
  ByteChunk chunk;
  if (!SerializeState(&chunk)) return LV2_STATE_ERR_UNKNOWN;
  return store(handle, mStateKey, chunk.Data(), static_cast<std::size_t>(chunk.Size()), mChunkType,
               LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status IEffectLV2::RestoreState(LV2_State_Retrieve_Function retrieve,
                                          LV2_State_Handle handle)
{
  if (!HasState()) return LV2_STATE_ERR_NO_FEATURE;
  if (retrieve == nullptr) return LV2_STATE_ERR_UNKNOWN;
  std::size_t size = 0;
  uint32_t type = 0;
  uint32_t flags = 0;
  const void* data = retrieve(handle, mStateKey, &size, &type, &flags);
  if (!data) return LV2_STATE_ERR_NO_PROPERTY;
  if (type != mChunkType) return LV2_STATE_ERR_BAD_TYPE;
  // A ByteChunk counts its bytes in an int.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return LV2_STATE_ERR_UNKNOWN;

  const Mutex::Lock lock(mMutex);
  ByteChunk chunk;
  chunk.AppendBytes(data, static_cast<int>(size));
  if (!RestoreStateFromHost(&chunk)) return LV2_STATE_ERR_UNKNOWN;
  // The ports have the last word: applied again at the next run, over the chunk.
  std::fill(mAppliedControl.begin(), mAppliedControl.end(),
            std::numeric_limits<float>::quiet_NaN());
  return LV2_STATE_SUCCESS;
}
