/*
 * Describes a stream to a unit, one property at a time. Each step returns at the first refusal
 * with the request in words, which the caller can throw (RenderClient's constructor) or reduce to
 * its status (changeSampleRate).
 */
#include "StreamSetup.h"

namespace tovrix::host
{

AudioStreamBasicDescription floatStreamFormat(double sampleRate, UInt32 channels)
{
  AudioStreamBasicDescription d;
  // 32 valid bits of 32, float, not big-endian, non-interleaved. Being non-interleaved, the sizes
  // describe one channel: 4 bytes per frame, for two channels as for one.
  FillOutASBDForLPCM(d, sampleRate, channels, 32, 32, true, false, true);
  return d;
}

Answer setStream(AudioUnit unit, const StreamSetup& setup)
{
  // For messages only, in whole hertz: 44100.5 reads "44100 Hz", while the unit is given the exact
  // value.
  const std::string rate = std::to_string(static_cast<long>(setup.sampleRate)) + " Hz";
  if (const OSStatus status =
          AudioUnitSetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0,
                               &setup.sampleRate, sizeof(setup.sampleRate)))
    return {status, "the sample rate " + rate};
  // Both formats carry the rate just set, so the two sides of the unit agree.
  const auto in = floatStreamFormat(setup.sampleRate, setup.inputs);
  if (const OSStatus status = AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat,
                                                   kAudioUnitScope_Input, 0, &in, sizeof(in)))
    return {status, std::to_string(setup.inputs) + " input channels at " + rate};
  const auto out = floatStreamFormat(setup.sampleRate, setup.outputs);
  if (const OSStatus status = AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat,
                                                   kAudioUnitScope_Output, 0, &out, sizeof(out)))
    return {status, std::to_string(setup.outputs) + " output channels at " + rate};
  if (const OSStatus status = AudioUnitSetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice,
                                                   kAudioUnitScope_Global, 0, &setup.maxFrames,
                                                   sizeof(setup.maxFrames)))
    return {status, std::to_string(setup.maxFrames) + " maximum frames per slice"};
  return {};
}

} // namespace tovrix::host
