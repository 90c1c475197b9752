#pragma once

#include "BufferList.h"
#include "FastDispatch.h"
#include "StreamSetup.h"

#include <AudioUnit/AudioUnit.h>

namespace tovrix::host
{

// How a host calls a unit's render: through the render selector of the component entry, or the
// function the unit hands out through its FastDispatch property.
enum class RenderCall
{
  Selector,
  FastDispatch
};

// Where a unit's input bus reads from: a render callback of the program's own, an upstream unit
// (through MakeConnection), or, with neither given, the planes handed to RenderClient::render,
// which the client's own callback copies into the unit's buffers (or lends, where the unit
// offers none).
struct InputSource
{
  AURenderCallbackStruct callback{};
  AudioUnit upstream = nullptr;
};

// The calls a client makes: the component entry's selectors only, or also the functions the unit
// hands out through its FastDispatch property (looked up at set-up, where a unit that withholds
// one is refused).
enum class Calls
{
  Selectors,
  SelectorsAndFastDispatch
};

// A valid time stamp at a sample time.
AudioTimeStamp sampleTimeStamp(double sampleTime);

// A unit set up for rendering as a host's audio engine sets it up: the stream (setStream), the
// input source, initialized, and the fast-dispatch functions looked up where asked. A refusal is a
// HostError naming the request. The owner takes the input away again and uninitializes the unit;
// the unit itself stays the caller's.
class RenderClient
{
public:
  RenderClient(AudioUnit unit, const StreamSetup& setup, const InputSource& input = {},
               Calls calls = Calls::Selectors);
  ~RenderClient();
  // The unit's callback holds this object's address.
  RenderClient(const RenderClient&) = delete;
  RenderClient& operator=(const RenderClient&) = delete;

  const StreamSetup& setup() const { return mSetup; }
  const FastDispatch& fast() const { return mFast; }

  // One render call as given; through fast dispatch by a client set up for selectors only,
  // "not supported".
  OSStatus render(RenderCall call, const AudioTimeStamp& stamp, UInt32 bus, UInt32 frames,
                  AudioBufferList* buffers);
  // Output bus 0 at the running sample time, which then moves on by `frames`.
  OSStatus render(RenderCall call, UInt32 frames, AudioBufferList* buffers);
  // The planes input: `frames` frames of input[channel] into output[channel] (a plane per
  // channel of the setup's inputs and outputs) at the running sample time.
  OSStatus render(RenderCall call, const float* const* input, float* const* output, UInt32 frames);

  // Uninitializes, sets the stream up again at `sampleRate` and initializes; answers the first
  // refusal.
  OSStatus changeSampleRate(double sampleRate);

private:
  static OSStatus supplyPlanes(void* refCon, AudioUnitRenderActionFlags* flags,
                               const AudioTimeStamp* stamp, UInt32 bus, UInt32 frames,
                               AudioBufferList* data);

  AudioUnit mUnit;
  StreamSetup mSetup;
  InputSource mInput;
  FastDispatch mFast;
  Float64 mSampleTime = 0;
  const float* const* mPlanes = nullptr;
  BufferList mOutput;
};

} // namespace tovrix::host
