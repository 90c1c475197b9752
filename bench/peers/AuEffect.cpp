/*
 * Drives one Audio Unit effect block by block: construction opens the unit, prepares a render
 * client on it and applies the parameters, and Process hands each block's planes to that client.
 */
#include "AuEffect.h"

#include "Status.h"

#include <string>

using tovrix::host::checkStatus;

// mClient is built on mInstance.unit(), so mInstance must stay declared first in the class:
// members are initialized in declaration order.
AuEffect::AuEffect(const char* bundlePath, double sampleRate, std::uint32_t maxBlockFrames,
                   std::span<const AuParameter> parameters)
    : mInstance(bundlePath, tovrix::host::Door::ComponentManager),
      mClient(mInstance.unit(), {sampleRate, 2, 2, maxBlockFrames}, {},
              tovrix::host::Calls::SelectorsAndFastDispatch)
{
  for (const AuParameter& parameter : parameters)
    checkStatus(AudioUnitSetParameter(mInstance.unit(), parameter.id, kAudioUnitScope_Global, 0,
                                      parameter.value, 0),
                "parameter " + std::to_string(parameter.id));
}

void AuEffect::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                       std::uint32_t frames)
{
  const float* const input[2] = {inLeft, inRight};
  float* const output[2] = {outLeft, outRight};
  checkStatus(mClient.render(tovrix::host::RenderCall::FastDispatch, input, output, frames),
              "a render");
}
