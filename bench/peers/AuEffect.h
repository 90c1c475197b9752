// An Audio Unit effect driven as our tovrix host drives one: its bundle registered with the
// Component Manager, the component found by description and opened, set up for 32-bit float
// non-interleaved stereo, fed by a render callback, and rendered through the function it hands
// out by fast dispatch.
#pragma once

#include "StereoEffect.h"

#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

struct AuParameter
{
  AudioUnitParameterID id;
  AudioUnitParameterValue value;
};

class AuEffect final : public StereoEffect
{
public:
  // Opens the effect and initializes it, then sets the parameters (global scope); throws
  // std::runtime_error naming the step that failed and its status.
  AuEffect(const char* bundlePath, const ComponentDescription& description, double sampleRate,
           std::uint32_t maxBlockFrames, std::span<const AuParameter> parameters);
  ~AuEffect() override;
  AuEffect(const AuEffect&) = delete;
  AuEffect& operator=(const AuEffect&) = delete;

  // Renders output bus 0 through the fast-dispatch render function; throws when it answers an
  // error.
  void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
               std::uint32_t frames) override;

private:
  struct Close
  {
    void operator()(ComponentInstance unit) const { CloseComponent(unit); }
  };

  static OSStatus SupplyInput(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                              AudioBufferList* data);

  std::unique_ptr<ComponentInstanceRecord, Close> mUnit;
  AudioUnitRenderProc mRender = nullptr;
  void* mStorage = nullptr;
  std::array<const float*, 2> mInput{};
  Float64 mSampleTime = 0.0;
};
