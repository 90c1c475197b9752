// An Audio Unit effect driven as our tovrix host drives one, on the Audio Unit client
// (host/client/): its bundle registered with the Component Manager, the effect its Info.plist
// lists opened, set up for 32-bit float non-interleaved stereo, fed from the planes handed to
// Process, and rendered through the function it hands out by fast dispatch.
#pragma once

#include "StereoEffect.h"

#include "RenderClient.h"
#include "UnitInstance.h"

#include <AudioUnit/AudioUnit.h>

#include <cstdint>
#include <span>

struct AuParameter
{
  AudioUnitParameterID id;
  AudioUnitParameterValue value;
};

class AuEffect final : public StereoEffect
{
public:
  // Opens the effect and initializes it, then sets the parameters (global scope); a step the
  // unit refuses is a HostError (a std::runtime_error) that names it.
  AuEffect(const char* bundlePath, double sampleRate, std::uint32_t maxBlockFrames,
           std::span<const AuParameter> parameters);

  // Renders output bus 0 through the fast-dispatch render function; throws when it answers an
  // error.
  void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
               std::uint32_t frames) override;

private:
  tovrix::host::UnitInstance mInstance;
  tovrix::host::RenderClient mClient;
};
