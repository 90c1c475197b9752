/*
 * Hosts one Audio Unit and pushes stereo blocks through it. The constructor opens and configures
 * the unit, caches its render function and storage, initializes it and then sets the parameters.
 * Process stores the caller's input pointers and calls that render function, which pulls the input
 * back through SupplyInput. The two therefore share mInput, which is meaningful only while a
 * render is under way.
 */
#include "AuEffect.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace
{

// An AudioBufferList with room for two buffers; the record itself declares one.
struct StereoBufferList
{
  UInt32 mNumberBuffers;
  AudioBuffer mBuffers[2];
};
// Process casts this struct to AudioBufferList, so the buffer array must start at the same offset,
// padding included.
static_assert(offsetof(StereoBufferList, mBuffers) == offsetof(AudioBufferList, mBuffers));

void Check(OSStatus status, std::string_view step)
{
  if (status != noErr)
    throw std::runtime_error("Audio Unit: " + std::string(step) + " failed with status " +
                             std::to_string(status));
}

ComponentInstance Open(const char* bundlePath, const ComponentDescription& description)
{
  // macOS finds component bundles in its folders; the stand-in is told the one to use.
  Check(RegisterComponentBundle(bundlePath, nullptr), std::string("registering ") + bundlePath);
  // The search takes a non-const description, so it works on a copy.
  ComponentDescription looking = description;
  const Component component = FindNextComponent(nullptr, &looking);
  if (!component)
    throw std::runtime_error(std::string(bundlePath) + " holds no component of that description");
  ComponentInstance unit = nullptr;
  Check(OpenAComponent(component, &unit), "opening the component");
  return unit;
}

AudioStreamBasicDescription StereoFloat(double sampleRate)
{
  AudioStreamBasicDescription format;
  // Two channels, 32 valid bits of 32, float, not big-endian, non-interleaved: each channel gets
  // its own buffer at four bytes a frame.
  FillOutASBDForLPCM(format, sampleRate, 2, 32, 32, true, false, true);
  return format;
}

} // namespace

AuEffect::AuEffect(const char* bundlePath, const ComponentDescription& description,
                   double sampleRate, std::uint32_t maxBlockFrames,
                   std::span<const AuParameter> parameters)
    : mUnit(Open(bundlePath, description))
{
  // mUnit already owns the component here, so a throw from a later step still closes it.
  AudioUnit unit = mUnit.get();
  const AudioStreamBasicDescription format = StereoFloat(sampleRate);
  // Format, block limit and sample rate come before AudioUnitInitialize, because a unit allocates
  // its resources there to suit them.
  for (const AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
    Check(AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, scope, 0, &format,
                               sizeof format),
          "setting the stereo float stream format");
  const UInt32 maxFrames = maxBlockFrames;
  Check(AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global,
                             0, &maxFrames, sizeof maxFrames),
        "setting the maximum frames per slice");
  const Float64 rate = sampleRate;
  Check(AudioUnitSetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0, &rate,
                             sizeof rate),
        "setting the sample rate");
  // The unit keeps this address for its whole life, so the object must stay where it was built.
  const AURenderCallbackStruct callback{&AuEffect::SupplyInput, this};
  Check(AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                             &callback, sizeof callback),
        "setting the input render callback");
  UInt32 size = sizeof mRender;
  Check(AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                             kAudioUnitRenderSelect, &mRender, &size),
        "getting the fast-dispatch render function");
  if (!mRender) throw std::runtime_error("Audio Unit: no fast-dispatch render function");
  // The fast-dispatch function bypasses the Component Manager, so it takes the component's storage
  // where a normal call takes the instance.
  mStorage = GetComponentInstanceStorage(unit);
  Check(AudioUnitInitialize(unit), "initializing");
  for (const AuParameter& parameter : parameters)
    Check(AudioUnitSetParameter(unit, parameter.id, kAudioUnitScope_Global, 0, parameter.value, 0),
          "setting parameter " + std::to_string(parameter.id));
}

AuEffect::~AuEffect()
{
  // Runs before mUnit's deleter closes the component.
  AudioUnitUninitialize(mUnit.get());
}

OSStatus AuEffect::SupplyInput(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                               UInt32, UInt32 frames, AudioBufferList* data)
{
  const auto* self = static_cast<const AuEffect*>(refCon);
  const UInt32 buffers = std::min<UInt32>(data->mNumberBuffers, 2);
  for (UInt32 channel = 0; channel < buffers; ++channel)
  {
    // Either the samples are copied into the unit's buffer, or the buffer is pointed at the
    // caller's input, which saves the copy.
    AudioBuffer& buffer = data->mBuffers[channel];
    // A unit that offers no buffer of its own reads the host's; the signal is not written.
    if (buffer.mData)
      std::copy_n(self->mInput[channel], frames, static_cast<float*>(buffer.mData));
    else
      buffer.mData = const_cast<float*>(self->mInput[channel]);
    buffer.mDataByteSize = frames * sizeof(float);
  }
  return noErr;
}

void AuEffect::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                       std::uint32_t frames)
{
  mInput[0] = inLeft;
  mInput[1] = inRight;
  // Bytes of one channel, since each buffer holds one: 512 frames give 2048.
  const UInt32 bytes = frames * sizeof(float);
  StereoBufferList output{2, {{1, bytes, outLeft}, {1, bytes, outRight}}};
  AudioTimeStamp stamp{};
  stamp.mSampleTime = mSampleTime;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  AudioUnitRenderActionFlags flags = 0;
  Check(mRender(mStorage, &flags, &stamp, 0, frames, reinterpret_cast<AudioBufferList*>(&output)),
        "rendering");
  // Advances only after a successful render, so consecutive blocks carry contiguous sample times:
  // 0, 512, 1024 for blocks of 512.
  mSampleTime += frames;
}
