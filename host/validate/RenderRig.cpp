/*
 * Drives an audio unit block by block, as a host would, and gathers its output into one Signal.
 * Each block is stamped with its position and goes through renderOnce() to the RenderClient. When
 * a signal is the source, the unit asks supplyInput() for it at that same position, so output and
 * input line up whatever the block size.
 */
#include "RenderRig.h"

#include "HostError.h"
#include "Status.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace tovrix::host::validate
{

// The signal and the rig are both held by address, the rig as the callback's refCon: the signal
// must outlive the rig, and the rig must stay where it was built.
RenderRig::RenderRig(AudioUnit unit, const StreamSetup& setup, const Signal& input)
    : mInput(&input), mClient(unit, setup, {{&RenderRig::supplyInput, this}, nullptr},
                              Calls::SelectorsAndFastDispatch)
{
}

RenderRig::RenderRig(AudioUnit unit, const StreamSetup& setup, AudioUnit upstream)
    : mClient(unit, setup, {{}, upstream}, Calls::SelectorsAndFastDispatch)
{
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
    // Channels beyond the signal's last repeat it, so a mono signal feeds both sides of a stereo
    // bus. The signal needs at least one channel.
    const auto& channel = (*self->mInput)[std::min<std::size_t>(c, self->mInput->size() - 1)];
    for (UInt32 i = 0; i < frames; ++i)
      out[i] = start + i < channel.size() ? channel[start + i] : 0.0F;
  }
  return noErr;
}

OSStatus RenderRig::renderOnce(RenderCall call, const AudioTimeStamp& stamp, UInt32 bus,
                               UInt32 frames, AudioBufferList* buffers)
{
  return mClient.render(call, stamp, bus, frames, buffers);
}

Signal RenderRig::render(std::size_t frames, UInt32 block, RenderWay way,
                         const std::function<void(std::size_t)>& beforeBlock)
{
  const UInt32 outputs = mClient.setup().outputs;
  Signal output(outputs, std::vector<float>(frames));
  for (std::size_t pos = 0; pos < frames;)
  {
    // The last block may be short: 1000 frames in blocks of 512 render as 512 and 488. A block of
    // 0 would never advance.
    const auto n = static_cast<UInt32>(std::min<std::size_t>(block, frames - pos));
    if (beforeBlock) beforeBlock(pos);
    BufferList buffers(outputs, n, !way.nullOutputBuffers);
    checkStatus(
        renderOnce(way.call, sampleTimeStamp(static_cast<double>(pos)), 0, n, buffers.get()),
        "a render of " + std::to_string(n) + " frames at sample time " + std::to_string(pos));
    for (UInt32 c = 0; c < outputs; ++c)
    {
      const float* data = buffers.channel(c);
      if (!data)
        throw HostError("the render left output buffer " + std::to_string(c) + " without data");
      std::copy_n(data, n, output[c].begin() + static_cast<std::ptrdiff_t>(pos));
    }
    pos += n;
  }
  return output;
}

} // namespace tovrix::host::validate
