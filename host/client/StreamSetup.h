#pragma once

#include <AudioUnit/AudioUnit.h>

#include <string>

namespace tovrix::host
{

// The non-interleaved 32-bit float stream format hosts use.
AudioStreamBasicDescription floatStreamFormat(double sampleRate, UInt32 channels);

// The stream a host plays through a unit: the sample rate, the channels on each side and the
// largest block it will render (MaximumFramesPerSlice).
struct StreamSetup
{
  double sampleRate = 48000.0;
  UInt32 inputs = 2;
  UInt32 outputs = 2;
  UInt32 maxFrames = 4096;
};

// What a unit answered to a request, and the request in words for a message ("2 input channels
// at 48000 Hz").
struct Answer
{
  OSStatus status = noErr;
  std::string request;
};

// Sets the sample rate, the input and the output stream format and the maximum frames per slice,
// in that order, as hosts do before initializing; answers the first refusal, or noErr.
Answer setStream(AudioUnit unit, const StreamSetup& setup);

} // namespace tovrix::host
