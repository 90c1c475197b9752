#include "Renderer.h"

#include "HostError.h"
#include "Status.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tovrix::host
{

AudioStreamBasicDescription floatStreamFormat(double sampleRate, UInt32 channels)
{
  AudioStreamBasicDescription d;
  FillOutASBDForLPCM(d, sampleRate, channels, 32, 32, true, false, true);
  return d;
}

namespace
{

// An AudioBufferList with room for `count` buffers; the record itself declares only one.
class BufferList
{
public:
  explicit BufferList(UInt32 count)
      : mStorage(offsetof(AudioBufferList, mBuffers) +
                 sizeof(AudioBuffer) * std::max<UInt32>(count, 1))
  {
    get()->mNumberBuffers = count;
  }
  AudioBufferList* get() { return reinterpret_cast<AudioBufferList*>(mStorage.data()); }

private:
  std::vector<std::max_align_t> mStorage;
};

} // namespace

Renderer::Renderer(AudioUnit unit, double sampleRate, UInt32 channels)
    : mUnit(unit), mChannels(channels), mPlanarIn(std::size_t{channels} * kMaxFramesPerSlice),
      mPlanarOut(std::size_t{channels} * kMaxFramesPerSlice)
{
  const AudioStreamBasicDescription format = floatStreamFormat(sampleRate, channels);
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0,
                                   &sampleRate, sizeof(sampleRate)),
              "the sample rate " + std::to_string(static_cast<long>(sampleRate)));
  for (const AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, scope, 0, &format,
                                     sizeof(format)),
                std::to_string(channels) + "-channel audio");
  const UInt32 maxFrames = kMaxFramesPerSlice;
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_MaximumFramesPerSlice,
                                   kAudioUnitScope_Global, 0, &maxFrames, sizeof(maxFrames)),
              "the maximum frames per slice");
  AURenderCallbackStruct callback{&Renderer::supplyInput, this};
  checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback,
                                   kAudioUnitScope_Input, 0, &callback, sizeof(callback)),
              "the input render callback");
  checkStatus(AudioUnitInitialize(mUnit), "initialization");
}

Renderer::~Renderer()
{
  AURenderCallbackStruct none{};
  AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &none,
                       sizeof(none));
  AudioUnitUninitialize(mUnit);
}

OSStatus Renderer::supplyInput(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                               UInt32, UInt32 frames, AudioBufferList* data)
{
  auto* self = static_cast<Renderer*>(refCon);
  const UInt32 buffers = std::min<UInt32>(data->mNumberBuffers, self->mChannels);
  for (UInt32 c = 0; c < buffers; ++c)
    std::copy_n(self->mInput[c], frames, static_cast<float*>(data->mBuffers[c].mData));
  return noErr;
}

void Renderer::renderBlock(const float* const* input, float* const* output, UInt32 frames)
{
  BufferList list(mChannels);
  for (UInt32 c = 0; c < mChannels; ++c)
  {
    AudioBuffer& b = list.get()->mBuffers[c];
    b.mNumberChannels = 1;
    b.mDataByteSize = frames * sizeof(float);
    b.mData = output[c];
  }
  AudioTimeStamp stamp{};
  stamp.mSampleTime = mSampleTime;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  AudioUnitRenderActionFlags flags = 0;
  mInput = input;
  const OSStatus status = AudioUnitRender(mUnit, &flags, &stamp, 0, frames, list.get());
  mInput = nullptr;
  checkStatus(status, "a render call");
  mSampleTime += frames;
}

std::vector<std::vector<float>> Renderer::process(const std::vector<std::vector<float>>& input,
                                                  UInt32 block,
                                                  const std::function<void(std::size_t)>& progress)
{
  if (input.size() != mChannels)
    throw HostError("the audio has " + std::to_string(input.size()) +
                    " channels, the unit was set up for " + std::to_string(mChannels));
  const std::size_t total = input.empty() ? 0 : input.front().size();
  std::vector<std::vector<float>> output(mChannels, std::vector<float>(total));
  std::vector<const float*> in(mChannels);
  std::vector<float*> out(mChannels);
  for (std::size_t position = 0; position < total;)
  {
    const auto frames = static_cast<UInt32>(std::min<std::size_t>(block, total - position));
    for (UInt32 c = 0; c < mChannels; ++c)
    {
      in[c] = input[c].data() + position;
      out[c] = output[c].data() + position;
    }
    renderBlock(in.data(), out.data(), frames);
    position += frames;
    if (progress) progress(position);
  }
  return output;
}

void Renderer::processInterleaved(const float* input, float* output, UInt32 frames)
{
  if (frames > kMaxFramesPerSlice)
    throw HostError("a block of " + std::to_string(frames) + " frames is more than the " +
                    std::to_string(kMaxFramesPerSlice) + " the unit was set up for");
  std::vector<const float*> in(mChannels);
  std::vector<float*> out(mChannels);
  for (UInt32 c = 0; c < mChannels; ++c)
  {
    in[c] = mPlanarIn.data() + c * kMaxFramesPerSlice;
    out[c] = mPlanarOut.data() + c * kMaxFramesPerSlice;
    for (UInt32 f = 0; f < frames; ++f)
      mPlanarIn[c * kMaxFramesPerSlice + f] = input[f * mChannels + c];
  }
  renderBlock(in.data(), out.data(), frames);
  for (UInt32 c = 0; c < mChannels; ++c)
    for (UInt32 f = 0; f < frames; ++f)
      output[f * mChannels + c] = out[c][f];
}

} // namespace tovrix::host
