/*
 * Prepares a unit for rendering and drives it by the pull model: a render call enters the unit,
 * which in turn asks its input source for samples before it answers. With the client's own
 * callback, the planes overload parks the caller's input in mPlanes, the unit calls supplyPlanes
 * from within the render, and the result lands in the caller's output planes. The constructor's
 * order matters: stream, input, initialization, then fast dispatch.
 */
#include "RenderClient.h"

#include "Status.h"

#include <algorithm>
#include <string>

namespace tovrix::host
{

AudioTimeStamp sampleTimeStamp(double sampleTime)
{
  AudioTimeStamp stamp{};
  stamp.mSampleTime = sampleTime;
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  return stamp;
}

RenderClient::RenderClient(AudioUnit unit, const StreamSetup& setup, const InputSource& input,
                           Calls calls)
    : mUnit(unit), mSetup(setup), mInput(input), mOutput(setup.outputs, 0, false)
{
  const Answer stream = setStream(mUnit, mSetup);
  checkStatus(stream.status, stream.request);
  // An upstream unit takes precedence: a callback given along with it is not installed.
  if (mInput.upstream)
  {
    // Output 0 of the upstream unit feeds input 0 of this one.
    const AudioUnitConnection connection{mInput.upstream, 0, 0};
    checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_MakeConnection,
                                     kAudioUnitScope_Input, 0, &connection, sizeof(connection)),
                "a connection from an upstream unit");
  }
  else
  {
    // A callback without a function means the planes input; this object's address becomes the
    // refCon that supplyPlanes casts back.
    if (!mInput.callback.inputProc) mInput.callback = {&RenderClient::supplyPlanes, this};
    checkStatus(AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback,
                                     kAudioUnitScope_Input, 0, &mInput.callback,
                                     sizeof(mInput.callback)),
                "the input render callback");
  }
  checkStatus(AudioUnitInitialize(mUnit), "initialization with " + std::to_string(mSetup.inputs) +
                                              " in and " + std::to_string(mSetup.outputs) + " out");
  if (calls == Calls::SelectorsAndFastDispatch) mFast = FastDispatch::of(mUnit);
}

RenderClient::~RenderClient()
{
  // The input goes first, so that the unit, which outlives this object, keeps no pointer to it.
  // Statuses are dropped because a destructor has no way to report them.
  if (mInput.upstream)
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

OSStatus RenderClient::render(RenderCall call, const AudioTimeStamp& stamp, UInt32 bus,
                              UInt32 frames, AudioBufferList* buffers)
{
  AudioUnitRenderActionFlags flags = 0;
  if (call == RenderCall::Selector)
    return AudioUnitRender(mUnit, &flags, &stamp, bus, frames, buffers);
  // Null unless the client was made with SelectorsAndFastDispatch.
  if (!mFast.render) return badComponentSelector;
  return mFast.render(mFast.storage, &flags, &stamp, bus, frames, buffers);
}

OSStatus RenderClient::render(RenderCall call, UInt32 frames, AudioBufferList* buffers)
{
  const AudioTimeStamp stamp = sampleTimeStamp(mSampleTime);
  // Moves on whatever the render answers: after two calls of 512 frames the next stamp is 1024,
  // even if one of them failed.
  mSampleTime += frames;
  return render(call, stamp, 0, frames, buffers);
}

OSStatus RenderClient::render(RenderCall call, const float* const* input, float* const* output,
                              UInt32 frames)
{
  // Set again for each render, since the caller's planes may differ and a unit may replace the
  // pointers and sizes in the list it is given.
  for (UInt32 c = 0; c < mSetup.outputs; ++c)
    mOutput.point(c, output[c], frames);
  // Needed just while the unit pulls its input inside the call below; cleared afterwards so that
  // no pointer to the caller's planes is kept.
  mPlanes = input;
  const OSStatus status = render(call, frames, mOutput.get());
  mPlanes = nullptr;
  return status;
}

OSStatus RenderClient::supplyPlanes(void* refCon, AudioUnitRenderActionFlags*,
                                    const AudioTimeStamp*, UInt32, UInt32 frames,
                                    AudioBufferList* data)
{
  const auto* self = static_cast<const RenderClient*>(refCon);
  // Bounded by both sides: the unit may ask for fewer buffers than there are planes, and buffers
  // beyond the planes are left as they came.
  const UInt32 buffers = std::min(data->mNumberBuffers, self->mSetup.inputs);
  for (UInt32 c = 0; c < buffers; ++c)
  {
    AudioBuffer& buffer = data->mBuffers[c];
    // Lent, the plane is only read.
    if (buffer.mData)
      std::copy_n(self->mPlanes[c], frames, static_cast<float*>(buffer.mData));
    else
      buffer.mData = const_cast<float*>(self->mPlanes[c]);
    buffer.mDataByteSize = frames * sizeof(float);
  }
  return noErr;
}

OSStatus RenderClient::changeSampleRate(double sampleRate)
{
  // The stream is set while the unit is uninitialized, as at set-up. A refusal returns at once, so
  // the unit is then left uninitialized if a later step fails.
  if (const OSStatus status = AudioUnitUninitialize(mUnit)) return status;
  mSetup.sampleRate = sampleRate;
  if (const OSStatus status = setStream(mUnit, mSetup).status) return status;
  return AudioUnitInitialize(mUnit);
}

} // namespace tovrix::host
