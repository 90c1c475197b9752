/*
 * Sets an audio unit up, pulls audio through it block by block and undoes the setup at the end.
 * Both constructors end in prepare(), which sets the properties, hooks up the input and
 * initializes last. render() stamps each block with its position, and supplyInput() picks its
 * samples from that stamp, so no read cursor is kept between blocks. The rig holds only a pointer
 * to the input signal or upstream unit, and the unit holds the rig's address, so the input must
 * outlive the rig's renders.
 */
#include "RenderRig.h"

#include "HostError.h"
#include "Status.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace tovrix::host::validate
{

AudioTimeStamp sampleTimeStamp(double sampleTime)
{
  AudioTimeStamp stamp{};
  stamp.mSampleTime = sampleTime;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  return stamp;
}

// Sized in max_align_t elements, rounded up, so the record is aligned for its pointers. For two
// buffers where the header takes 8 bytes, an AudioBuffer 16 and max_align_t 16: (8 + 32 + 15) / 16
// = 3 elements, 48 bytes for the 40 needed. A count of 0 still gets room for the one buffer the
// struct declares.
BufferList::BufferList(UInt32 count, UInt32 frames, bool ownBuffers)
    : mRecord((offsetof(AudioBufferList, mBuffers) +
               sizeof(AudioBuffer) * std::max<UInt32>(count, 1) + sizeof(std::max_align_t) - 1) /
              sizeof(std::max_align_t))
{
  get()->mNumberBuffers = count;
  // Filled before the loop takes data() pointers; resizing these vectors later would leave the
  // record pointing at freed memory.
  if (ownBuffers) mBuffers.assign(count, std::vector<float>(frames, 0.0F));
  for (UInt32 c = 0; c < count; ++c)
  {
    AudioBuffer& b = get()->mBuffers[c];
    b.mNumberChannels = 1;
    // Set even when the data pointer is null, so the unit still sees how much is asked for.
    b.mDataByteSize = frames * sizeof(float);
    b.mData = ownBuffers ? mBuffers[c].data() : nullptr;
  }
}

// Reads the pointer now in the record, not mBuffers, because a render may have put the unit's own
// buffer there. `c` is not range-checked.
const float* BufferList::channel(UInt32 c) const
{
  return static_cast<const float*>(
      reinterpret_cast<const AudioBufferList*>(mRecord.data())->mBuffers[c].mData);
}

RenderRig::RenderRig(AudioUnit unit, const Setup& setup, const Signal& input)
    : mUnit(unit), mSetup(setup), mInput(&input)
{
  prepare();
}

RenderRig::RenderRig(AudioUnit unit, const Setup& setup, AudioUnit upstream)
    : mUnit(unit), mSetup(setup), mUpstream(upstream)
{
  prepare();
}

void RenderRig::prepare()
{
  // The cast drops a fraction of a hertz from the messages only; the unit gets the full value.
  const std::string rate = std::to_string(static_cast<long>(mSetup.sampleRate)) + " Hz";
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0,
                                   &mSetup.sampleRate, sizeof(mSetup.sampleRate)),
              "the sample rate " + rate);
  const auto in = floatStreamFormat(mSetup.sampleRate, mSetup.inputs);
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0,
                                   &in, sizeof(in)),
              std::to_string(mSetup.inputs) + " input channels at " + rate);
  const auto out = floatStreamFormat(mSetup.sampleRate, mSetup.outputs);
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output,
                                   0, &out, sizeof(out)),
              std::to_string(mSetup.outputs) + " output channels at " + rate);
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_MaximumFramesPerSlice,
                                   kAudioUnitScope_Global, 0, &mSetup.maxFrames,
                                   sizeof(mSetup.maxFrames)),
              std::to_string(mSetup.maxFrames) + " maximum frames per slice");
  if (mUpstream)
  {
    // Output 0 of the upstream unit feeds input 0 of this one.
    const AudioUnitConnection connection{mUpstream, 0, 0};
    checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_MakeConnection,
                                     kAudioUnitScope_Input, 0, &connection, sizeof(connection)),
                "a connection from an upstream unit");
  }
  else
  {
    // The unit keeps `this` as refCon, so the rig must stay at one address; the deleted copy
    // operations see to that.
    const AURenderCallbackStruct callback{&RenderRig::supplyInput, this};
    checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback,
                                     kAudioUnitScope_Input, 0, &callback, sizeof(callback)),
                "the input render callback");
  }
  // Comes after the formats and the maximum frames, which a unit needs in order to allocate for
  // rendering and may refuse to change once initialized.
  checkStatus(AudioUnitInitialize(mUnit), "initialization with " + std::to_string(mSetup.inputs) +
                                              " in and " + std::to_string(mSetup.outputs) + " out");
  mFast = FastDispatch::of(mUnit);
}

RenderRig::~RenderRig()
{
  // Takes the same branch as prepare() and clears the source, so that the unit no longer refers to
  // this rig or the upstream unit. Statuses are ignored because a destructor should not throw.
  if (mUpstream)
  {
    const AudioUnitConnection none{nullptr, 0, 0};
    AudioUnitSetProperty(mUnit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0, &none,
                         sizeof(none));
  }
  else
  {
    const AURenderCallbackStruct none{};
    AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                         &none, sizeof(none));
  }
  AudioUnitUninitialize(mUnit);
}

OSStatus RenderRig::supplyInput(void* refCon, AudioUnitRenderActionFlags*,
                                const AudioTimeStamp* stamp, UInt32, UInt32 frames,
                                AudioBufferList* data)
{
  const auto* self = static_cast<const RenderRig*>(refCon);
  const auto start = static_cast<std::size_t>(stamp->mSampleTime);
  for (UInt32 c = 0; c < data->mNumberBuffers; ++c)
  {
    auto* out = static_cast<float*>(data->mBuffers[c].mData);
    if (!out) return kAudioUnitErr_InvalidPropertyValue;
    // Buffers beyond the signal's channels repeat its last one: with a mono signal, buffer 1 reads
    // channel min(1, 0) = 0. The signal needs at least one channel, as size() - 1 would wrap on an
    // empty one.
    const auto& channel = (*self->mInput)[std::min<std::size_t>(c, self->mInput->size() - 1)];
    // Past the end of the signal comes silence: for 1000 samples and a block of 512 at 896, the
    // first 104 frames are signal and the other 408 zero.
    for (UInt32 i = 0; i < frames; ++i)
      out[i] = start + i < channel.size() ? channel[start + i] : 0.0F;
  }
  return noErr;
}

// Hands back the raw status, so callers can test refusals. The fast path calls straight through
// mFast.render, so it needs a unit that offers one.
OSStatus RenderRig::renderOnce(RenderCall call, const AudioTimeStamp& stamp, UInt32 bus,
                               UInt32 frames, AudioBufferList* buffers)
{
  AudioUnitRenderActionFlags flags = 0;
  return call == RenderCall::Selector
             ? AudioUnitRender(mUnit, &flags, &stamp, bus, frames, buffers)
             : mFast.render(mFast.storage, &flags, &stamp, bus, frames, buffers);
}

// `block` must be at least 1, or the position would never advance.
Signal RenderRig::render(std::size_t frames, UInt32 block, RenderWay way,
                         const std::function<void(std::size_t)>& beforeBlock)
{
  Signal output(mSetup.outputs, std::vector<float>(frames));
  for (std::size_t pos = 0; pos < frames;)
  {
    // The last block takes what is left: 1000 frames in blocks of 384 go as 384, 384 and 232.
    const auto n = static_cast<UInt32>(std::min<std::size_t>(block, frames - pos));
    if (beforeBlock) beforeBlock(pos);
    // A new list for each block, since the unit may have changed the pointers or sizes in the last
    // one.
    BufferList buffers(mSetup.outputs, n, !way.nullOutputBuffers);
    checkStatus(
        renderOnce(way.call, sampleTimeStamp(static_cast<double>(pos)), 0, n, buffers.get()),
        "a render of " + std::to_string(n) + " frames at sample time " + std::to_string(pos));
    for (UInt32 c = 0; c < mSetup.outputs; ++c)
    {
      const float* data = buffers.channel(c);
      // Reached when the list went in with null pointers and the unit supplied no buffer of its
      // own.
      if (!data)
        throw HostError("the render left output buffer " + std::to_string(c) + " without data");
      std::copy_n(data, n, output[c].begin() + static_cast<std::ptrdiff_t>(pos));
    }
    pos += n;
  }
  return output;
}

} // namespace tovrix::host::validate
